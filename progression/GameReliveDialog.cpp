/*
 * Builds the revive dialog, runs its countdown and turns a press or the timeout into one of the
 * owner's callbacks. initView reads the song, tile count and revive count while it lays out the
 * nodes, so these must be set before it runs; it also starts the clock. _isReliveCanceled is the
 * latch shared by the handlers: once a choice is made it is set, and later presses and ticks
 * return at once. A close by hand with a good score opens the latch again and swaps the title and
 * countdown for a second question, which has no time limit.
 */
#include "progression/GameReliveDialog.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageManager.h"
#include "platform/CPlatformDelegate.h"
#include "platform/UxAdsDelegate.h"
#include "platform/VideoAdsHandler.h"
#include "progression/GameData.h"
#include "progression/ScreenLinks.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "ui/MySprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {
const Size kReliveBgSize(677, 572);
const char* const kCountdownKey = "relive_countdown";
const Color3B kBlue(65, 135, 250);
const Color3B kRed(255, 90, 90);
constexpr float kLineGap = 12.0f;
// Indexed by the revives already used. Raising kMaxReliveTimes without adding a price here leaves
// the new slots at 0, which makes those revives free.
constexpr int kReliveCosts[GameReliveDialog::kMaxReliveTimes] = {10, 15, 20};

Label* makeLabel(const std::string& text, float size, const Color3B& color) {
    Label* label = Label::createWithTTF(text, MultiLanguageManager::getInstance()->getLanguageFont(), size);
    label->setTextColor(Color4B(color.r, color.g, color.b, 255));
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return label;
}

// The format must take exactly one int. Text beyond 31 characters is cut off; the longest used
// here, "video_revive_" with an 11-character number, needs 24.
std::string formatNumber(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace

GameReliveDialog* GameReliveDialog::create(GAME_RELIVE_TYPE type) {
    return engine::createRef(new GameReliveDialog(), [&](GameReliveDialog* dialog) {
        dialog->setReliveType(type);
        return dialog->init();
    });
}

int GameReliveDialog::getReliveCost(int reliveTimes) {
    // The play scene never offers a fourth revive; a stray count pays the last price.
    if (reliveTimes < 0) reliveTimes = 0;
    // Together with the check above this keeps the index inside the table: -1 pays 10, and 3 or
    // more pays 20.
    if (reliveTimes >= kMaxReliveTimes) reliveTimes = kMaxReliveTimes - 1;
    return kReliveCosts[reliveTimes];
}

GameReliveDialog::GameReliveDialog() {
    // Set in the constructor so that the size is in place before create() calls init().
    _bgSize = kReliveBgSize;
    CPlatformDelegate::getInstance()->crashlyticsLog("GameReliveDialog");
}

GameReliveDialog::~GameReliveDialog() { CPlatformDelegate::getInstance()->crashlyticsLog("~GameReliveDialog"); }

void GameReliveDialog::onEnter() {
    UxAdsDelegate::getInstance()->showBannerAds(true);
    NinePNGBaseDialog::onEnter();
    CPlatformDelegate::getInstance()->crashlyticsLog("GameReliveDialog::onEnter");
}

void GameReliveDialog::onExit() {
    CPlatformDelegate::getInstance()->crashlyticsLog("GameReliveDialog::onExit");
    // The callbacks handed to showVideo hold a plain this pointer without retaining it, so they
    // are dropped before the dialog can be destroyed.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    stopCountingDown();
    UxAdsDelegate::getInstance()->showBannerAds(false);
    NinePNGBaseDialog::onExit();
}

void GameReliveDialog::initView() {
    NinePNGBaseDialog::initView();
    // Everything below hangs on the container; without it no node is built and the countdown does
    // not start.
    if (!_container) {
        return;
    }
    const float W = _bgSize.width;
    const float H = _bgSize.height;
    _viewNodes.clear();
    _doubleCheckLabels.clear();

    _bg = Sprite::createWithSpriteFrameName("relive/bg.png");
    if (_bg) {
        _bg->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
        _bg->setPosition(W / 2, H);
        // Stretches the art to 678 points, one more than the dialog's width, whatever the width of
        // the texture.
        _bg->setScaleX((W + 1) / _bg->getContentSize().width);
        _container->addChild(_bg);
    }

    Sprite* counterBg = qev_CreateSprite("relive/counter_bg.png");
    counterBg->setPosition(W / 2, H / 2);
    _container->addChild(counterBg);
    const Size& counterSize = counterBg->getContentSize();
    _progress = ProgressTimer::create(qev_CreateSprite("relive/count_down_round.png"));
    _progress->setType(ProgressTimer::Type::RADIAL);
    _progress->setReverseDirection(true);
    _progress->setPercentage(100);
    _progress->setPosition(counterSize.width / 2, counterSize.height / 2);
    counterBg->addChild(_progress);
    _countdownLabel = Label::createWithCharMap("ui/number/relive.png", 80, 100, '0');
    if (_countdownLabel) {
        _countdownLabel->setString("5");
        _countdownLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _countdownLabel->setPosition(counterSize.width / 2, counterSize.height / 2);
        counterBg->addChild(_countdownLabel);
        _viewNodes.push_back(_countdownLabel);
    }
    _viewNodes.push_back(counterBg);
    _viewNodes.push_back(_progress);

    _countdown = kCountdownSeconds;
    schedule([this](float dt) { onCountingDown(dt); }, kCountdownKey);

    // Tiles still missing for the next star. Without a song, or with no tiles missing, the plain
    // title is used, so the other branch can use _songRecord without a null check.
    const int moreTiles = _songRecord ? _songRecord->getNextStarMoreTilesNeed(_tiles) : 0;
    if (moreTiles < 1) {
        Label* now = makeLabel(getLocalString("game_revive_now"), 50, kBlue);
        now->setPosition(W / 2, H - 240);
        _container->addChild(now);
        _viewNodes.push_back(now);
    } else {
        std::vector<Label*> line = {makeLabel(getLocalString("game_revive_title_only"), 42, kBlue),
                                    makeLabel(formatNumber("%d", moreTiles), 46, kRed),
                                    makeLabel(getLocalString("game_revive_title_more"), 42, kBlue)};
        layoutLine(line, H - 185);
        for (Label* piece : line) {
            _viewNodes.push_back(piece);
        }
        Node* stars = Node::create();
        stars->setContentSize(Size(W, 100));
        stars->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        stars->setPosition(W / 2, H - 280);
        const int count = _songRecord->getNextStarCount(_tiles);
        for (int i = 0; i < count; ++i) {
            Sprite* star = qev_CreateSprite("relive/star.png");
            const float spacing = star->getContentSize().width + 8;
            // Centres the row on W / 2: two stars sit half a spacing to either side, three sit at
            // minus one, zero and plus one spacing.
            star->setPosition(W / 2 - (count - 1) / 2.0f * spacing + i * spacing, 50);
            stars->addChild(star);
        }
        _container->addChild(stars);
        _viewNodes.push_back(stars);
    }

    // Neither button goes into _viewNodes, so both stay visible and usable in the confirm-again
    // view.
    _videoBtn = MySprite::createWithSpriteFrameName(
        "relive/btn_video.png", [this](Ref* sender) { onVideoBtnCallback(sender); }, kClickEffectShrink);
    if (_videoBtn) {
        const Size& size = _videoBtn->getContentSize();
        _videoBtn->setPosition(W / 2, 162);
        Sprite* icon = qev_CreateSprite("relive/video.png");
        icon->setPosition(102, size.height / 2);
        _videoBtn->addChild(icon);
        Label* free = makeLabel(getLocalString("btn_free"), 40, Color3B::WHITE);
        free->setPosition(204, size.height / 2);
        _videoBtn->addChild(free);
        _container->addChild(_videoBtn);
    }
    _diamondBtn = MySprite::createWithSpriteFrameName(
        "relive/btn_diamond.png", [this](Ref* sender) { onDiamondBtnCallback(sender); }, kClickEffectShrink);
    if (_diamondBtn) {
        const Size& size = _diamondBtn->getContentSize();
        _diamondBtn->setPosition(W / 2, 62);
        Sprite* icon = qev_CreateSprite("relive/diamond.png");
        icon->setPosition(102, size.height / 2);
        _diamondBtn->addChild(icon);
        Label* cost = makeLabel(formatNumber("x%d", getReliveCost(_reliveTimes)), 40, Color3B::WHITE);
        cost->setName("cost");
        cost->setPosition(204, size.height / 2);
        _diamondBtn->addChild(cost);
        _container->addChild(_diamondBtn);
    }
}

void GameReliveDialog::layoutLine(const std::vector<Label*>& pieces, float y) {
    float total = 0;
    for (Label* piece : pieces) {
        total += piece->getContentSize().width;
    }
    // One gap fewer than there are pieces, so the list must not be empty. Widths 100, 40 and 160
    // give 300 + 24 = 324; on the 677-point dialog the line starts at 338.5 - 162 = 176.5, and the
    // next pieces at 288.5 and 340.5.
    total += kLineGap * static_cast<float>(pieces.size() - 1);
    float x = _bgSize.width / 2 - total / 2;
    for (Label* piece : pieces) {
        // makeLabel anchors labels at their middle; x is a left edge here, so the anchor has to
        // change.
        piece->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        piece->setPosition(x, y);
        _container->addChild(piece);
        x += piece->getContentSize().width + kLineGap;
    }
}

bool GameReliveDialog::isCountingDown() const { return isScheduled(kCountdownKey); }

void GameReliveDialog::stopCountingDown() { unschedule(kCountdownKey); }

void GameReliveDialog::onCountingDown(float dt) {
    if (_isReliveCanceled) {
        return;
    }
    _countdown -= dt;
    if (_countdown <= 0) {
        _countdown = 0;
        stopCountingDown();
        // Marks this as a timeout, which makes onCancelClick skip the confirm-again view and
        // report the cancel directly.
        _isCanceledManually = false;
        onCancelClick(this);
        return;
    }
    if (_countdownLabel) {
        // Rounding up shows 5 while 4.2 seconds are left and 1 while 0.3 are left; 0 is not shown,
        // because the branch above has already returned.
        _countdownLabel->setString(formatNumber("%d", static_cast<int>(std::ceil(_countdown))));
    }
    if (_progress) {
        _progress->setPercentage(_countdown * 100 / kCountdownSeconds);
    }
}

void GameReliveDialog::onVideoBtnCallback(Ref*) {
    if (_isReliveCanceled) {
        return;
    }
    // Stopped before the ad is requested, so that the dialog cannot time out while the video
    // plays.
    stopCountingDown();
    if (UxAdsDelegate::getInstance()->isRewardAdsLoaded()) {
        // Latched only when an ad is ready; otherwise the player can still press the diamond or
        // close button.
        _isReliveCanceled = true;
        if (_isDoubleCheck) {
            setVisible(false);
        }
    }
    VideoAdsHandler::getInstance()->showVideo(
        [this](Ref*) {
            SongDataManager::getInstance()->playEffect("audio/diamond_reward.mp3");
            // Set before the callback, since the owner reads the type from the dialog it is
            // passed.
            _reliveType = GAME_RELIVE_TYPE_VIDEO;
            // The owner's callback may detach the dialog, and removeFromParent gives up the
            // parent's reference; this extra one keeps the object alive until the release below.
            retain();
            if (_confirmCallback) {
                _confirmCallback(this);
            }
            removeFromParent();
            release();
        },
        [this](Ref*) {
            if (_isDoubleCheck) {
                setVisible(false);
            }
            // The dialog does not remove itself after an unfinished video; what happens next is up
            // to the owner's callback.
            if (_videoCancelCallback) {
                retain();
                _videoCancelCallback(this);
                release();
            }
        },
        nullptr, "", "", this);
    // Logged for a press, not for a completed video; the first revive of a run gives
    // "video_revive_0".
    CPlatformDelegate::getInstance()->doEventByName(formatNumber("video_revive_%d", _reliveTimes));
}

void GameReliveDialog::onDiamondBtnCallback(Ref*) {
    if (_isReliveCanceled) {
        return;
    }
    const int cost = getReliveCost(_reliveTimes);
    // The balance is only checked here, not charged. When it is too low the latch stays open, so
    // the player can press again after buying diamonds, and the clock is stopped so that the
    // purchase is not cut short.
    if (GameData::getInstance()->getDiamondNum() < cost) {
        stopCountingDown();
        ScreenLinks::openPurchaseDialog();
        return;
    }
    // This also freezes the countdown, because onCountingDown returns early once the latch is set.
    _isReliveCanceled = true;
    if (!_confirmCallback) {
        return;
    }
    SongDataManager::getInstance()->playEffect("audio/diamond_reward.mp3");
    _reliveType = GAME_RELIVE_TYPE_DIAMOND;
    retain();
    _confirmCallback(this);
    removeFromParent();
    release();
}

void GameReliveDialog::onRateBtnCallbakc(Ref*) {
    if (_isReliveCanceled) {
        return;
    }
    _isReliveCanceled = true;
    stopCountingDown();
    _reliveType = GAME_RELIVE_TYPE_RATE;
    // Held for the same reason as in the video path; here too the dialog removes itself even if no
    // confirm callback is set.
    retain();
    if (_confirmCallback) {
        _confirmCallback(this);
    }
    removeFromParent();
    release();
}

void GameReliveDialog::onCancelClick(Ref*) {
    if (_isReliveCanceled) {
        return;
    }
    _isReliveCanceled = true;
    stopCountingDown();
    // Asks again only once, only after a close by hand, and only from 50 points up and at most 15
    // below the record. With a record of 100, a score of 85 asks again and 84 cancels at once;
    // with a record of 40, it takes 50.
    if (!_isDoubleCheck && _isCanceledManually && _curScore >= 50 && _curScore >= _recordScore - 15) {
        // Opens the latch again so that the revive buttons and a second close work; the clock
        // stays stopped.
        _isReliveCanceled = false;
        initDoubleConfirmView();
        return;
    }
    setVisible(false);
    if (_cancelCallback) {
        retain();
        _cancelCallback(this);
        release();
    }
}

void GameReliveDialog::initDoubleConfirmView() {
    _isDoubleCheck = true;
    for (Node* node : _viewNodes) {
        node->setVisible(false);
    }
    if (_progress) {
        _progress->setVisible(false);
    }
    if (_bg) {
        _bg->setSpriteFrame("relive/bg.png");
    }
    if (!_container) {
        return;
    }
    // A score equal to the record counts as higher. With a record of 100, a score of 90 shows the
    // missing 10 and a score of 120 shows 120.
    const bool closeToRecord = _curScore < _recordScore;
    const char* const first = closeToRecord ? "dialog_revive_close_record_1" : "dialog_revive_higher_record_1";
    const char* const second = closeToRecord ? "dialog_revive_close_record_2" : "dialog_revive_higher_record_2";
    const char* const third = closeToRecord ? "dialog_revive_close_record_3" : "dialog_revive_higher_record_3";
    const Color3B& textColor = closeToRecord ? kBlue : kRed;
    const int number = closeToRecord ? _recordScore - _curScore : _curScore;
    const float height = _container->getContentSize().height;

    std::vector<Label*> line = {makeLabel(formatLocalInt(getLocalString(first), _curScore), 48, textColor),
                                makeLabel(formatNumber("%d", number), 50, kRed),
                                makeLabel(formatLocalInt(getLocalString(second), _curScore), 48, textColor)};
    layoutLine(line, height - 205);
    Label* below = makeLabel(formatLocalInt(getLocalString(third), _curScore), 45, kBlue);
    below->setPosition(_container->getContentSize().width / 2, height - 278);
    _container->addChild(below);
    _doubleCheckLabels = line;
    _doubleCheckLabels.push_back(below);

    if (_closeButton) {
        // A close press led here, and the same button has to take the next one, which then really
        // cancels.
        _closeButton->setCallbackActiveTimes(0);
    }
}
