/*
 * Runs the results screen as a chain of timed stages. The constructor copies the round's results,
 * and onEnter builds the view. The score then counts up, stars appear one by one and raise the
 * diamond figure, the video offer pops up, and the next-song row and buttons follow. A daily
 * challenge puts a banner first and leaves out the next-song row. Each stage starts the next
 * through a timer, an action or a direct call, so a stage that fails to hand over stops the rest.
 * onExit cancels the timers and video callbacks.
 */
#include "progression/GameOverScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Create.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/label/Label.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLangLabelTTF.h"
#include "i18n/MultiLanguageManager.h"
#include "platform/CPlatformDelegate.h"
#include "platform/UxAdsDelegate.h"
#include "platform/VideoAdsHandler.h"
#include "progression/GameData.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameOverRewardItemDiamondA.h"
#include "progression/GameOverRewardItemDiamondB.h"
#include "progression/GameOverRewardItemDiamondC.h"
#include "progression/GameOverRewardItemGift.h"
#include "progression/GameOverRewardItemLottery.h"
#include "progression/IntValue.h"
#include "progression/RateDataMgr.h"
#include "progression/RateUsDialog.h"
#include "progression/ScreenLinks.h"
#include "gameplay/GameScene.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "song/SongListItem.h"
#include "ui/MySprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {
// Timer keys. A stage cancels its own timer by key, so the keys must stay distinct.
const char* const kScoreKey = "over_score_updating";
const char* const kScoreSoundKey = "over_score_sound_end";
const char* const kStarsKey = "over_stars_appearing";
const char* const kNextSongKey = "over_next_song";
const char* const kRateKey = "over_rate_dialog";
// Totals indexed by star count, not amounts per star: three stars show 5, then 10, then 15.
constexpr int kStarDiamonds[6] = {0, 5, 10, 15, 30, 40};
constexpr int kChallengeStars = 3;
// The amount printed on the diamond offers. The credit itself comes from kRewardVideoDiamonds in
// onVideoRewarded, so the two have to agree.
constexpr int kRewardDiamonds = 15;
constexpr int kDialogZ = 101;

std::string format(const char* fmt, int value) {
    // Holds a 32-bit number with its signs; snprintf cuts longer text instead of overrunning. The
    // format must take exactly one int.
    char text[32];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

// The bounce that the diamond picture and the reward offer make as they appear.
FiniteTimeAction* popUp() {
    // Takes 0.45 seconds and ends at scale 1, whatever scale the node started from; both users
    // start at 0.01.
    return Sequence::create(ScaleTo::create(0.15f, 1.3f), ScaleTo::create(0.1f, 0.95f), ScaleTo::create(0.1f, 1.1f),
                            ScaleTo::create(0.1f, 1.0f), nullptr);
}
}  // namespace

GameOverScene* GameOverScene::create() {
    return engine::createRef(new GameOverScene(), [&](GameOverScene* scene) { return scene->init(); });
}

int GameOverScene::getDiamondsForStars(int stars) {
    // Keeps the table index in range; a count outside 0 to 5 earns nothing.
    if (stars < 0 || stars > 5) {
        return 0;
    }
    return kStarDiamonds[stars];
}

// Expects r from 0 up to but not including 1. Up to three stars, the three kinds are about equally
// likely: r 0.5 gives DiamondC. From four stars, half the draws are the lottery, and r 0.7 gives
// DiamondB. A daily challenge caps the stars at three, so it does not offer the lottery or
// DiamondA.
GameOverScene::RewardKind GameOverScene::chooseRewardKind(int stars, double r) {
    if (stars <= 3) {
        if (r <= 0.33) return kRewardDiamondB;
        if (r < 0.66) return kRewardDiamondC;
        return kRewardGift;
    }
    if (r < 0.5) return kRewardLottery;
    if (r < 0.66) return kRewardDiamondA;
    if (r < 0.83) return kRewardDiamondB;
    return kRewardGift;
}

GameOverRewardItemBase* GameOverScene::createRewardItem(RewardKind kind) {
    switch (kind) {
        case kRewardDiamondA:
            return GameOverRewardItemDiamondA::create(kRewardDiamonds);
        case kRewardDiamondB:
            return GameOverRewardItemDiamondB::create(kRewardDiamonds);
        case kRewardDiamondC:
            return GameOverRewardItemDiamondC::create(kRewardDiamonds);
        case kRewardGift:
            return GameOverRewardItemGift::create(kRewardDiamonds);
        case kRewardLottery:
            return GameOverRewardItemLottery::create();
    }
    // Reached only by a value outside the enum; the caller checks for null and carries on without
    // an offer.
    return nullptr;
}

// Chooses tick length and step so that the count stays short for small and large scores alike: 4
// points take 4 ticks of 0.1 seconds, and 1000 points take 40 ticks of 0.016 seconds in steps of
// 25.
void GameOverScene::getScoreCountStep(int score, int* step, float* interval) {
    *step = 1;
    if (score <= 0) {
        *interval = 0.3f;
    } else if (score <= 4) {
        *interval = 0.1f;
    } else if (score <= 9) {
        *interval = 0.04f;
    } else if (score <= 19) {
        *interval = 0.02f;
    } else if (score <= 40) {
        *interval = 0.015f;
    } else {
        *interval = 0.016f;
        // Divides by 41 rounding up, which keeps the count to at most 41 ticks: 43 gives step 2,
        // and 100 gives step 3. Scores of 41 and 42 keep step 1.
        if (score >= 43) {
            *step = (score + 40) / 41;
        }
    }
}

GameOverScene::GameOverScene() {
    // The results are copied once, and later stages work on the members. _record may be null, so
    // its users check it.
    GameOverDataManager* data = GameOverDataManager::getInstance();
    _record = data->getRecord();
    _starsNum = data->getStarsNum();
    _score = data->getScore();
    _tiles = data->getTiles();
    _rewardDiamond = data->getRewardDiamond();
    _isNewRecord = data->getIsNewRecord();
    _isLevelUp = data->getIsLevelUp();
    GameData* game = GameData::getInstance();
    // Each screen built raises this count, which onButtonsBarAppear later compares before it asks
    // for a rating.
    game->setGameOverTimes(game->getGameOverTimes() + 1);
    CPlatformDelegate::getInstance()->crashlyticsLog("GameOverScene");
}

GameOverScene::~GameOverScene() { CPlatformDelegate::getInstance()->crashlyticsLog("~GameOverScene"); }

void GameOverScene::onEnter() {
    UxAdsDelegate::getInstance()->showBannerAds(true);
    BaseScene::onEnter();
    initView();
    CPlatformDelegate::getInstance()->crashlyticsLog("GameOverScene::onEnter");
}

void GameOverScene::onExit() {
    CPlatformDelegate::getInstance()->crashlyticsLog("GameOverScene::onExit");
    // Video callbacks and timers hold a raw this, so both are dropped before the base class exits.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    unscheduleAllCallbacks();
    // The timer that would stop the counting sound has just been cancelled, so the sound is
    // stopped by hand.
    onScoreUpdateSoundEnd(0);
    BaseScene::onExit();
}

void GameOverScene::preloadResources() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const char* sheet : {"ui/game.plist", "ui/home.plist", "ui/home_common.plist"}) {
        frames->addSpriteFramesWithFile(sheet);
    }
}

void GameOverScene::initView() {
    const Size win = Director::getInstance()->getWinSize();
    // Sheets and the star animation are loaded before the stages that look up frames and
    // "piano_js_stars" by name.
    preloadResources();
    SkeletonAnimation::addAnimationFile("ani/stars_flash/piano_js_stars.ExportJson");

    Sprite* bg = qev_CreateSprite("ui/over_bg.jpg");
    const Size& bgSize = bg->getContentSize();
    if (bgSize.width > 0 && bgSize.height > 0) {
        // The larger ratio makes the picture cover the screen and overflow on the other axis. For
        // a 640 by 960 picture on a 720 by 1280 screen the ratios are 1.125 and 1.33, so it is
        // scaled by 1.33 to about 853 by 1280.
        bg->setScale(std::max(win.height / bgSize.height, win.width / bgSize.width));
    }
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, -1);

    Label* title = Label::createWithTTF(_record ? _record->getTitle() : "",
                                        MultiLanguageManager::getInstance()->getLanguageFont(), 45);
    title->setName("title");
    title->setPosition(0.5f * win.width, 0.92f * win.height);
    addChild(title);

    // Read once and kept, so the later stages use the same layout even after startSong clears the
    // manager's flag.
    _isDailyChallenge = SongDataManager::getInstance()->getIsCurrentDailyChallenge();
    if (_isDailyChallenge) {
        initChallengeOverView();
    } else {
        initScoreView();
    }
}

void GameOverScene::initChallengeOverView() {
    const Size win = Director::getInstance()->getWinSize();
    // A challenge has three star slots, so 5 stars count as 3 and succeed, while 2 fail. The
    // capped value also feeds the star stage and the choice of offer.
    _starsNum = std::min(_starsNum, kChallengeStars);
    const bool success = _starsNum == kChallengeStars;
    Sprite* banner = qev_CreateSprite(success ? "over/challenge_success.png" : "over/challenge_fail.png");
    banner->setName("challenge_banner");
    banner->setPosition(0.5f * win.width, 0.8f * win.height);
    addChild(banner, 2);
    MultiLangLabelTTF* text = MultiLangLabelTTF::create(success ? "challenge_over_success" : "challenge_over_fail",
                                                        success ? 38 : 24, Color3B(255, 240, 0));
    text->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    text->setPosition(banner->getContentSize().width / 2, success ? 62 : 40);
    banner->addChild(text);

    // A failed challenge goes straight to the score; a successful one gets there through the last
    // step of the banner's action.
    if (!success) {
        initScoreView();
        return;
    }
    SongDataManager::getInstance()->playEffect("audio/overNewRecord.mp3");
    // Added to the banner's parent at z 1, the particles lie behind the banner at z 2. If the
    // particle file gives no system, the burst is skipped and the sequence goes on.
    auto* burst = CallFuncN::create([](Node* node) {
        if (ParticleSystemQuad* particle = ParticleSystemQuad::create("particle/block_fly.plist")) {
            particle->setPosition(node->getPosition());
            node->getParent()->addChild(particle, 1);
        }
    });
    // The score stage starts after 0.9 seconds, with the banner settled at scale 0.628.
    banner->runAction(Sequence::create(ScaleTo::create(0.2f, 1.3f), burst, DelayTime::create(0.3f),
                                       ScaleTo::create(0.1f, 0.628f), DelayTime::create(0.3f),
                                       CallFunc::create([this] { initScoreView(); }), nullptr));
}

void GameOverScene::initScoreView() {
    const Size win = Director::getInstance()->getWinSize();
    _scoreLabel = Label::createWithCharMap("ui/number/over_score.png", 60, 90, '0');
    // Falls back to a font when the digit picture gives no label, since the following lines use
    // the label unchecked.
    if (!_scoreLabel) {
        _scoreLabel = Label::createWithTTF("0", "fonts/arial.ttf", 80);
    }
    _scoreLabel->setString("0");
    _scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _scoreLabel->setPosition(0.5f * win.width, (_isDailyChallenge ? 0.653f : 0.8125f) * win.height);
    addChild(_scoreLabel);

    // Without stars there is no counting. The final score is set at once with step 0, so the
    // single tick after 0.2 seconds finds the target reached and starts the next stage.
    if (_starsNum == 0) {
        SongDataManager::getInstance()->playEffect("audio/game_over.mp3");
        _scoreLabel->setString(format("%d", _score));
        _displayedScore = _score;
        _scoreStep = 0;
        scheduleOnce([this](float dt) { onScoreUpdating(dt); }, 0.2f, kScoreKey);
        return;
    }
    float interval = 0;
    getScoreCountStep(_score, &_scoreStep, &interval);
    // Repeats until onScoreUpdating cancels it by key. A score of 0 with stars still gets one
    // tick: the figure goes to 1, is cut back to 0 and the chain goes on.
    schedule([this](float dt) { onScoreUpdating(dt); }, interval, kScoreKey);
    if (!_isDailyChallenge) {
        _scoreSoundId = SongDataManager::getInstance()->playEffect("audio/scoreUpdate.mp3");
        // Ends the sound at about the time the digits stop. The id is kept so that onExit can end
        // it earlier.
        scheduleOnce([this](float dt) { onScoreUpdateSoundEnd(dt); }, _score < 40 ? 0.5f : 0.8f, kScoreSoundKey);
    }
}

void GameOverScene::onScoreUpdateSoundEnd(float) {
    // Ids of 0 or less mean that nothing is playing. Resetting the id makes a second call
    // harmless, as when onExit follows the timer.
    if (_scoreSoundId > 0) {
        SongDataManager::getInstance()->stopEffect(_scoreSoundId);
    }
    _scoreSoundId = -1;
}

void GameOverScene::onScoreUpdating(float) {
    _displayedScore += _scoreStep;
    // Cuts the overshoot: with score 100 and step 3 the figure goes from 99 to 102 and is set to
    // 100. Cancelling the timer here keeps the stages below from starting again on a later tick.
    if (_displayedScore >= _score) {
        _displayedScore = _score;
        unschedule(kScoreKey);
        if (_isNewRecord && !_isDailyChallenge) {
            const Size win = Director::getInstance()->getWinSize();
            MultiLangLabelTTF* best = MultiLangLabelTTF::create("game_over_best", 32, Color3B::WHITE);
            best->setName("best");
            best->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            best->setPosition(0.5f * win.width, _scoreLabel->getPositionY() - 85);
            addChild(best);
        }
        // The stars are scheduled first, but the first one changes the diamond figure 0.7 seconds
        // later, when the label already exists.
        onStarsAppear();
        onDiamondLabelAppear();
    }
    _scoreLabel->setString(format("%d", _displayedScore));
}

void GameOverScene::onStarsAppear() {
    const Size win = Director::getInstance()->getWinSize();
    // Slots lie 100 apart around the middle. On a 720 wide screen a challenge gets x 260, 360 and
    // 460, and a normal round gets 160 to 560. onStarsAppearing reads these positions, so they
    // must be filled before its timer starts.
    _starSlotX.clear();
    if (_isDailyChallenge) {
        _starSlotY = 0.56f * win.height;
        for (int i = 0; i < 3; ++i) _starSlotX.push_back(0.5f * win.width - 100 + 100 * i);
    } else {
        _starSlotY = 0.68f * win.height;
        for (int i = 0; i < 5; ++i) _starSlotX.push_back(0.5f * win.width - 200 + 100 * i);
    }
    for (float x : _starSlotX) {
        Sprite* slot = qev_CreateSprite("over/star_bg.png");
        // Each slot starts transparent and 20 too low, then rises into place as it fades in.
        slot->setPosition(x, _starSlotY - 20);
        slot->setOpacity(0);
        addChild(slot);
        slot->runAction(Spawn::create(DelayTime::create(0.2f), FadeIn::create(0.2f),
                                      MoveTo::create(0.2f, Vec2(x, _starSlotY)), nullptr));
    }
    _starsShown = 0;
    // The tick runs once more than there are stars: the last run hands over to the reward offer.
    schedule([this](float dt) { onStarsAppearing(dt); }, 0.5f, static_cast<unsigned>(std::max(_starsNum, 0)), 0.5f,
             kStarsKey);
}

// Each tick adds one star, and the first tick with none left starts the offer. With 2 stars, ticks
// one and two add stars and the third moves on. The slot check keeps the index inside _starSlotX
// if the count exceeds the slots.
void GameOverScene::onStarsAppearing(float) {
    const int slots = static_cast<int>(_starSlotX.size());
    if (_starsShown < _starsNum && _starsShown < slots) {
        const int number = _starsShown + 1;
        if (SkeletonAnimation* star = SkeletonAnimation::create("piano_js_stars")) {
            star->setPosition(_starSlotX[_starsShown], _starSlotY);
            star->setName("star");
            // The star's number is its z order, so a later star covers an earlier one, and its
            // particles go one level below it.
            addChild(star, number, number);
            star->play("Animation1", 0);
        }
        // Counted even if the animation could not be created, so the diamonds and the stages that
        // follow still come.
        ++_starsShown;
        // Number and position are captured by value, because _starsShown has already moved on when
        // the callback runs. The number in the key keeps each star's timer separate.
        const Vec2 where(_starSlotX[number - 1], _starSlotY);
        scheduleOnce(
            [this, number, where](float) {
                if (ParticleSystemQuad* particle = ParticleSystemQuad::create("particle/over_star.plist")) {
                    particle->setPosition(where);
                    addChild(particle, number - 1);
                }
                SongDataManager::getInstance()->playEffect("audio/diamond_reward.mp3");
                showDiamonds(getDiamondsForStars(number));
            },
            0.2f, "over_star_diamonds_" + std::to_string(number));
        return;
    }
    unschedule(kStarsKey);
    onDiamondRewardAppear();
}

// Changes only the figure on screen; the player's balance is not touched here.
void GameOverScene::showDiamonds(int diamonds) {
    _diamondsShown = diamonds;
    if (_diamondLabel) {
        _diamondLabel->setString(format("+%d", _diamondsShown));
    }
    pulseDiamondLabel();
}

void GameOverScene::pulseDiamondLabel() {
    if (!_diamondLabel) {
        return;
    }
    // A pulse may be cut off halfway, so the scale is reset before the new one; otherwise the
    // label could stay enlarged.
    _diamondLabel->stopAllActions();
    _diamondLabel->setScale(1.0f);
    _diamondLabel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f), nullptr));
}

void GameOverScene::onDiamondLabelAppear() {
    const Size win = Director::getInstance()->getWinSize();
    Sprite* bg = qev_CreateSprite("over/diamond_bg.png");
    bg->setName("diamond_bg");
    bg->setPosition(0.5f * win.width, (_isDailyChallenge ? 0.47f : 0.6f) * win.height);
    addChild(bg);
    // Starts with the round's reward from the results; each star that appears then replaces it
    // with its own total.
    _diamondLabel = Label::createWithTTF(format("+%d", _rewardDiamond), "fonts/arial.ttf", 32);
    _diamondLabel->setPosition(132, bg->getContentSize().height / 2);
    bg->addChild(_diamondLabel);
    // Shrunk to almost nothing until the bounce begins after 0.5 seconds. The label is a child of
    // this picture and scales with it.
    bg->setScale(0.01f);
    bg->runAction(Sequence::create(DelayTime::create(0.5f), popUp(), nullptr));
}

void GameOverScene::onDiamondRewardAppear() {
    const Size win = Director::getInstance()->getWinSize();
    // The C library's generator, as the offer has always drawn it; RAND_MAX + 1 keeps r below 1.
    const double r = static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
    _rewardItem = createRewardItem(chooseRewardKind(_starsNum, r));
    if (_rewardItem) {
        _rewardItem->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _rewardItem->setPosition(0.5f * win.width, (_isDailyChallenge ? 0.365f : 0.497f) * win.height);
        _rewardItem->setRewardCallback([this](Ref* sender) { onVideoRewarded(sender); });
        _rewardItem->setScale(0.01f);
        addChild(_rewardItem);
        // The action runs on the item itself, so a plain pointer is enough. Sweep and breathing
        // start after 0.95 seconds, and the breathing scales the inner button, not the item that
        // the bounce scales.
        GameOverRewardItemBase* item = _rewardItem;
        _rewardItem->runAction(Sequence::create(popUp(), DelayTime::create(0.5f), CallFunc::create([item] {
                                                    item->startSplashAni(0, 1);
                                                    item->startBreathAni(2);
                                                }),
                                                nullptr));
    }
    // A challenge goes directly to the buttons; otherwise the next-song row comes a second later
    // and brings the buttons itself.
    if (_isDailyChallenge) {
        onButtonsBarAppear();
    } else {
        scheduleOnce([this](float dt) { onNextSongAppear(dt); }, 1.0f, kNextSongKey);
    }
}

// Reached through grantAndHide, so the lottery offer, which does not call that, adds nothing here.
// The balance is raised first, then the figure on screen.
void GameOverScene::onVideoRewarded(Ref*) {
    SongDataManager::getInstance()->playEffect("audio/diamond_reward.mp3");
    GameData* game = GameData::getInstance();
    game->setDiamondNum(game->getDiamondNum() + kRewardVideoDiamonds);
    showDiamonds(_diamondsShown + kRewardVideoDiamonds);
}

void GameOverScene::onNextSongAppear(float) {
    const Size win = Director::getInstance()->getWinSize();
    // The row begins centred half a screen left of the edge and slides to the middle in 0.1
    // seconds. Background and song item share both points, so they move together.
    const Vec2 start(-0.5f * win.width, 0.35f * win.height);
    const Vec2 end(0.5f * win.width, 0.35f * win.height);
    Sprite* bg = qev_CreateSprite("over/next_song_bg.png");
    bg->setName("next_song_bg");
    if (bg->getContentSize().width > 0) {
        bg->setScale(win.width / bg->getContentSize().width);
    }
    bg->setPosition(start);
    addChild(bg);
    bg->runAction(MoveTo::create(0.1f, end));

    // With no record or no next song the row stays empty, but the buttons below still appear.
    SongData* next = _record ? SongDataManager::getInstance()->getNextSongAtOver(_record->getID()) : nullptr;
    if (next) {
        _nextSongItem = SongListItem::create(Size(675, 151), next);
        if (_nextSongItem) {
            _nextSongItem->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            _nextSongItem->setPosition(start);
            _nextSongItem->setStartCallback([this](Ref* item) { onNextSongCallback(item); });
            Sprite* mark = qev_CreateSprite("over/next.png");
            mark->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
            mark->setPosition(-7, 122);
            _nextSongItem->addChild(mark, 2);
            addChild(_nextSongItem);
            _nextSongItem->runAction(MoveTo::create(0.1f, end));
        }
    }
    onButtonsBarAppear();
}

void GameOverScene::onButtonsBarAppear() {
    const Size win = Director::getInstance()->getWinSize();
    // Replay and home leave the screen, so they accept one tap; share can be used repeatedly.
    struct ButtonPlan {
        const char* frame;
        float dx;
        bool once;
        void (GameOverScene::*handler)(Ref*);
    };
    const ButtonPlan plans[] = {
        {"over/share.png", -200, false, &GameOverScene::onShareClick},
        {"over/replay.png", 0, true, &GameOverScene::onReplayClick},
        {"over/home.png", 200, true, &GameOverScene::onHomeClick},
    };
    _buttons.clear();
    for (const ButtonPlan& plan : plans) {
        // Copied because the plans array is local and gone by the time a button is tapped.
        auto handler = plan.handler;
        MySprite* button = MySprite::createWithSpriteFrameName(
            plan.frame, [this, handler](Ref* sender) { (this->*handler)(sender); }, kClickEffectShrink);
        if (!button) {
            continue;
        }
        button->setName(plan.frame);
        button->setIsOnlyOnceClick(plan.once);
        button->setPosition(0.5f * win.width + plan.dx, 0.2f * win.height);
        button->setVisible(false);
        addChild(button);
        // The button stays invisible for half a second, then is shown at opacity 0 so that the
        // fade has a clean start.
        button->runAction(Sequence::create(DelayTime::create(0.5f), CallFuncN::create([](Node* node) {
                                               node->setOpacity(0);
                                               node->setVisible(true);
                                           }),
                                           Spawn::create(FadeIn::create(0.15f), ScaleTo::create(0.15f, 1.2f), nullptr),
                                           ScaleTo::create(1.0f, 1.0f), nullptr));
        _buttons.push_back(button);
    }
    // Asks for a rating only after a normal round with at least 2 stars and no level-up, once the
    // count of results screens has reached 3 and RateDataMgr agrees.
    if (!_isDailyChallenge && !_isLevelUp && _starsNum >= 2 && GameData::getInstance()->getGameOverTimes() > 2 &&
        RateDataMgr::getInstance()->shouldShow()) {
        scheduleOnce([this](float dt) { onDelayShowRateDialog(dt); }, 0.5f, kRateKey);
    }
}

void GameOverScene::onDelayShowRateDialog(float) {
    Scene* running = Director::getInstance()->getRunningScene();
    // The dialog goes on the running scene at a high z; without a running scene it is not shown.
    if (RateUsDialog* dialog = RateUsDialog::create(); dialog && running) {
        running->addChild(dialog, kDialogZ, "rate");
    }
}

void GameOverScene::onShareClick(Ref*) { CPlatformDelegate::getInstance()->doShareText(getLocalString("share_google")); }

// Loads no song and leaves the daily challenge flag alone, so a replayed challenge is still marked
// as one.
void GameOverScene::onReplayClick(Ref*) {
    SongDataManager::getInstance()->playEffect("audio/songPlay.mp3");
    Director::getInstance()->replaceScene(GameScene::create());
}

void GameOverScene::onHomeClick(Ref*) {
    SongDataManager::getInstance()->playClickEffect();
    ScreenLinks::replaceWithMainScene();
}

void GameOverScene::startSong(SongData* song) {
    SongDataManager* songs = SongDataManager::getInstance();
    // Song and flags are set before the game scene is created. Clearing the challenge flag keeps
    // the next results screen from using the challenge layout.
    songs->loadSong(song->getID());
    songs->setIsCurrentDailyChallenge(false);
    songs->setHomeSelectSong(song);
    Director::getInstance()->replaceScene(GameScene::create());
}

// A playable song starts at once. A song locked by video plays one if it is loaded, and otherwise
// can be bought with diamonds like a diamond song. Other locked kinds do nothing.
void GameOverScene::onNextSongCallback(Ref* sender) {
    auto* item = dynamic_cast<SongListItem*>(sender);
    if (!item || !item->getSongRecord()) {
        return;
    }
    SongData* song = item->getSongRecord();
    SongDataManager* songs = SongDataManager::getInstance();
    if (song->isAvailableForPlay()) {
        songs->stopPlay();
        startSong(song);
        SongDataManager::getInstance()->playEffect("audio/songPlay.mp3");
        return;
    }
    const SONG_UNLOCK_TYPE type = song->getUnlockType();
    if (type == SONG_UNLOCK_TYPE_VIDEO && UxAdsDelegate::getInstance()->isRewardAdsLoaded()) {
        // Only a watched video unlocks the song; the other two callbacks are null, so the song
        // then stays locked. The success callback holds a raw this, which onExit covers by
        // clearing the video callbacks.
        VideoAdsHandler::getInstance()->showVideo(
            [this, song, songs](Ref*) {
                SongDataManager::getInstance()->playEffect("audio/unlock_song.mp3");
                songs->saveIsLocked(song->getID(), false);
                songs->stopPlay();
                startSong(song);
            },
            nullptr, nullptr, "", "", this);
        return;
    }
    if (type == SONG_UNLOCK_TYPE_DIAMOND || type == SONG_UNLOCK_TYPE_VIDEO) {
        const int price = song->getUnlockVal();
        GameData* game = GameData::getInstance();
        // With a price of 50, a balance of 30 opens the purchase dialog and changes nothing, while
        // 80 leaves 30 and unlocks the song.
        if (game->getDiamondNum() < price) {
            ScreenLinks::openPurchaseDialog();
            songs->playClickEffect();
            return;
        }
        game->setDiamondNum(game->getDiamondNum() - price);
        songs->saveIsLocked(song->getID(), false);
        SongDataManager::getInstance()->playEffect("audio/unlock_song.mp3");
        // Sent after the balance has changed, with the change as a negative number, -50 for a
        // price of 50.
        NotificationCenter::getInstance()->postNotification("update_diamond", IntValue::create(-price));
        songs->stopPlay();
        startSong(song);
    }
}
