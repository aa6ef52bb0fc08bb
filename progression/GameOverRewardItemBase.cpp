/*
 * Builds the button that offers a reward for a watched video, and animates it. initItem stores the
 * picture and amount, then calls the virtual initView, so _rewardBtn and _bg must exist before the
 * tap or animation methods run. A tap goes through onRewardClick to the kind's doRewardAni, and
 * granting kinds finish in grantAndHide.
 */
#include "progression/GameOverRewardItemBase.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/label/Label.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "platform/UxAdsDelegate.h"
#include "platform/VideoAdsHandler.h"
#include "ui/MySprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {
constexpr float kStencilAlphaThreshold = 0.05f;
}

Sprite* createSlashOnNode(Node* node, const std::string& stencilFrame, const std::string& flashFrame, bool repeat,
                          float moveTime, float fadeTime, float pause, float delay) {
    // A 200 wide node with a 50 wide flash sweeps from x 0 to x 250, which carries the light past
    // the far edge.
    const Size& size = node->getContentSize();
    Sprite* stencil = qev_CreateSprite(stencilFrame);
    stencil->setPosition(size.width / 2, size.height / 2);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(kStencilAlphaThreshold);
    node->addChild(clip);

    Sprite* flash = qev_CreateSprite(flashFrame);
    const Size& flashSize = flash->getContentSize();
    flash->setPosition(0, size.height / 2);
    // Stretches the flash to the node's height, 120 over 60 giving scale 2, and skips a picture of
    // zero height to avoid dividing by it.
    if (flashSize.height > 0) {
        flash->setScale(size.height / flashSize.height);
    }
    flash->setOpacity(0);
    clip->addChild(flash);

    const Vec2 start(0, size.height / 2);
    const Vec2 end(size.width + flashSize.width, size.height / 2);
    // The return to the start happens while the flash is transparent, so a repeat shows no jump
    // back. The delay is part of the repeated sequence: with delay 0, move 1, fade 0.01 and pause
    // 2, a round takes 3.03 seconds.
    auto* sweep = Sequence::create(DelayTime::create(delay), MoveTo::create(fadeTime, start),
                                   FadeIn::create(fadeTime), MoveTo::create(moveTime, end),
                                   FadeOut::create(fadeTime), DelayTime::create(pause), nullptr);
    flash->runAction(repeat ? static_cast<Action*>(RepeatForever::create(sweep)) : sweep);
    return flash;
}

bool GameOverRewardItemBase::initItem(const std::string& picture, int diamonds) {
    // Both values must be stored first, because initView reads the file name and an override may
    // print the amount.
    _bgFileName = picture;
    _diamondNum = diamonds;
    if (!Node::init()) {
        return false;
    }
    initView();
    return true;
}

Label* GameOverRewardItemBase::makeAmountLabel(float fontSize) const {
    Label* label = Label::createWithTTF("+" + std::to_string(_diamondNum), "fonts/arial.ttf", fontSize);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return label;
}

void GameOverRewardItemBase::initView() {
    _bg = qev_CreateSprite(_bgFileName);
    const Size size = _bg->getContentSize();
    setContentSize(size);
    _rewardBtn = MySprite::createEmpty(size, [this](Ref* sender) { onRewardClick(sender); }, kClickEffectShrink);
    _rewardBtn->setPosition(size.width / 2, size.height / 2);
    _rewardBtn->setIsOnlyOnceClick(true);
    _bg->setPosition(size.width / 2, size.height / 2);
    _rewardBtn->addChild(_bg);
    addChild(_rewardBtn);
}

void GameOverRewardItemBase::onExit() {
    // The video callbacks hold a raw this, so they are dropped before the node leaves the stage.
    UxAdsDelegate::getInstance()->clearAllRewardAdCallbacks();
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    Node::onExit();
}

void GameOverRewardItemBase::onRewardClick(Ref*) {
    // Resetting the click count undoes the once-only lock set in initView. The success path leaves
    // the lock in place.
    auto rearm = [this](Ref*) { _rewardBtn->setCallbackActiveTimes(0); };
    VideoAdsHandler::getInstance()->showVideo([this](Ref*) { doRewardAni(); }, rearm, rearm, "", "", this);
}

void GameOverRewardItemBase::grantAndHide() {
    // Calling an empty std::function would throw, so an item without a callback just hides.
    if (_rewardCallback) {
        _rewardCallback(this);
    }
    _rewardBtn->setVisible(false);
}

void GameOverRewardItemBase::startSplashAni(float delay, float moveTime) {
    createSlashOnNode(_rewardBtn, _bgFileName, "flash.png", true, moveTime, 0.01f, 2.0f, delay);
}

void GameOverRewardItemBase::startBreathAni(float delay) {
    // Stops only the button's own actions; the sweep runs on the flash sprite and carries on.
    _rewardBtn->stopAllActions();
    auto* breath = Sequence::create(DelayTime::create(delay), ScaleTo::create(0.1f, 0.95f), ScaleTo::create(0.2f, 1.05f),
                                    ScaleTo::create(0.2f, 0.95f), ScaleTo::create(0.2f, 1.05f),
                                    ScaleTo::create(0.1f, 1.0f), DelayTime::create(0.8f), nullptr);
    _rewardBtn->runAction(RepeatForever::create(breath));
}

void GameOverRewardItemBase::startTipsAni() {
    _rewardBtn->stopAllActions();
    auto* tips = Sequence::create(DelayTime::create(0.01f), ScaleTo::create(0.5f, 0.95f), ScaleTo::create(0.5f, 1.0f),
                                  nullptr);
    _rewardBtn->runAction(RepeatForever::create(tips));
}
