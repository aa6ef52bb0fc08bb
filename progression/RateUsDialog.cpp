/*
 * Puts up a panel that asks for a rating and offers two buttons. create() runs init(), and
 * initView() then fills the base dialog's container from top to bottom, using two local helpers
 * for captions and buttons. Both buttons end by removing the dialog; the yes button first tells
 * RateDataMgr that the player rated and hands over to the platform delegate. The child nodes are
 * placed relative to the panel size, which the constructor therefore sets before any view is
 * built.
 */
#include "progression/RateUsDialog.h"

#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/render/Sprite.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageManager.h"
#include "platform/CPlatformDelegate.h"
#include "progression/RateDataMgr.h"
#include "ui/MySprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {
const Size kRateBgSize(660, 630);
constexpr float kButtonOffset = 166.0f;
constexpr float kButtonY = 95.0f;

// Looks up the text for `key` in the current language and its font. The label comes back without a
// parent, so the caller has to position it and add it.
Label* makeLabel(const char* key, float size, const Color3B& color) {
    Label* label =
        Label::createWithTTF(getLocalString(key), MultiLanguageManager::getInstance()->getLanguageFont(), size);
    // The text colour takes four channels, so the three given ones are completed with 255, fully
    // opaque.
    label->setTextColor(Color4B(color.r, color.g, color.b, 255));
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return label;
}

// Returns null when the sprite cannot be made, so callers test the result before placing it.
MySprite* makeButton(const char* frame, const char* key, const MySprite::ClickCallback& callback) {
    MySprite* button = MySprite::createWithSpriteFrameName(frame, callback, kClickEffectShrink);
    if (!button) {
        return nullptr;
    }
    Label* text = makeLabel(key, 33, Color3B::WHITE);
    // A child's position counts from the button's lower left corner, so half the content size
    // centres the caption.
    text->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(text);
    return button;
}
}  // namespace

RateUsDialog* RateUsDialog::create() {
    return engine::createRef(new RateUsDialog(), [&](RateUsDialog* dialog) { return dialog->init(); });
}

RateUsDialog::RateUsDialog() {
    _bgSize = kRateBgSize;
    CPlatformDelegate::getInstance()->crashlyticsLog("RateUsDialog");
}

RateUsDialog::~RateUsDialog() { CPlatformDelegate::getInstance()->crashlyticsLog("~RateUsDialog"); }

void RateUsDialog::initView() {
    NinePNGBaseDialog::initView();
    // Without a container no child is built and both button pointers stay null, yet the showing is
    // still counted at the end.
    if (_container) {
        const float W = _bgSize.width;
        const float H = _bgSize.height;
        Sprite* top = qev_CreateSprite("dialog_top_b.png");
        top->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
        top->setPosition(W / 2, H);
        // Guards the division. A picture 100 wide on the 660 panel gets a scale of 661 / 100 =
        // 6.61, one unit wider than the panel.
        if (top->getContentSize().width > 0) {
            top->setScaleX((W + 1) / top->getContentSize().width);
        }
        _container->addChild(top);

        Label* title = makeLabel("dialog_title_rate", 50, Color3B::WHITE);
        title->setPosition(W / 2, H - 110);
        _container->addChild(title);

        Sprite* stars = qev_CreateSprite("rateus/five_star.png");
        stars->setPosition(W / 2, H - 270);
        _container->addChild(stars);

        Label* desc = makeLabel("dialog_rate_desc", 45, Color3B(152, 72, 255));
        desc->setPosition(W / 2, 232);
        _container->addChild(desc);

        // The buttons stand 166 to either side of the middle: yes at x = 330 + 166 = 496, no at x
        // = 330 - 166 = 164, both at y = 95.
        _yesBtn = makeButton("rateus/btn_yes.png", "dialog_rate_yes", [this](Ref* sender) { onYesClick(sender); });
        if (_yesBtn) {
            _yesBtn->setPosition(W / 2 + kButtonOffset, kButtonY);
            _container->addChild(_yesBtn);
        }
        _noBtn = makeButton("rateus/btn_no.png", "dialog_rate_no", [this](Ref* sender) { onNoClick(sender); });
        if (_noBtn) {
            _noBtn->setPosition(W / 2 - kButtonOffset, kButtonY);
            _container->addChild(_noBtn);
        }
    }
    RateDataMgr::getInstance()->show();
}

// Removing the dialog comes last because it may destroy this object; nothing may touch a member
// after it.
void RateUsDialog::onYesClick(Ref*) {
    RateDataMgr::getInstance()->rate();
    CPlatformDelegate::getInstance()->doRate();
    removeFromParent();
}

void RateUsDialog::onNoClick(Ref*) { removeFromParent(); }
