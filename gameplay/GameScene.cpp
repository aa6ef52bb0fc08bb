/*
 * Runs one play of a song, from the first layout to the hand-over to the results scene. onEnter
 * builds the view once; from then on TilesView drives the scene through callbacks for start,
 * progress, score and end. Progress feeds the bar and launches star animations, whose last step
 * refreshes the marks. An ended run goes either to the relive dialog, which resumes the same
 * TilesView, or to gameOver, which pays the reward, fills GameOverDataManager and moves on to the
 * results. _tiles and _score hold the latest figures from the callbacks, and gameOver stores
 * those.
 */
#include "gameplay/GameScene.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameplay/GamePicture.h"
#include "ui/SpriteHelpers.h"
#include "gameplay/GameProgressBar.h"
#include "gameplay/SongKeyboardManager.h"
#include "gameplay/TilesView.h"
#include "i18n/CStrinCfg.h"
#include "engine/render/Scale9Sprite.h"
#include "platform/CPlatformDelegate.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameOverScene.h"
#include "progression/GameReliveData.h"
#include "progression/GameReliveDialog.h"
#include "platform/UxAdsDelegate.h"
#include "progression/GameData.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "theme/ThemeBgModel.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeModel.h"
#include "theme/ThemeParticleModel.h"

namespace {

// Limit checked against _reliveTimes before the dialog is offered; each confirmed relive raises
// that count by one.
constexpr int kMaxReliveTimes = 3;
constexpr int kDialogZOrder = 101;

engine::Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

}  // namespace

GameScene* GameScene::create()
{
    auto* scene = new GameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

GameScene::GameScene()
{
    _songRecord = SongDataManager::getInstance()->getSong();
    CPlatformDelegate::getInstance()->crashlyticsLog("GameScene");
}

GameScene::~GameScene()
{
    CPlatformDelegate::getInstance()->crashlyticsLog("~GameScene");
}

void GameScene::preloadResources()
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"ui/block.plist", "ui/game.plist", "ui/home_common.plist", "ui/keyboard_support.plist"})
        frames->addSpriteFramesWithFile(sheet);
}

int GameScene::getRelivePrice(int reliveTimes)
{
    return GameReliveDialog::getReliveCost(reliveTimes);
}

int GameScene::getStarRewardDiamonds(int stars)
{
    // The results scene shows the same figure.
    return GameOverScene::getDiamondsForStars(stars);
}


void GameScene::onEnter()
{
    UxAdsDelegate::getInstance()->showBannerAds(false);
    BaseScene::onEnter();
    initView();
    // Made once and dropped, so that their files are cached before the first celebration.
    for (const char* file : {"particle/game_star_flash.plist", "particle/game_amazing.plist"}) {
        if (auto* particle = engine::ParticleSystemQuad::create(file)) {
            particle->retain();
            particle->release();
        }
    }
    CPlatformDelegate::getInstance()->crashlyticsLog("GameScene::onEnter");
}

void GameScene::onExit()
{
    CPlatformDelegate::getInstance()->crashlyticsLog("GameScene::onExit");
    BaseScene::onExit();
}

void GameScene::initView()
{
    // A scene can enter more than once, for instance when a scene pushed over it is popped, and a
    // second build would add every node twice.
    if (_isViewBuilt)
        return;
    _isViewBuilt = true;
    SongDataManager* songs = SongDataManager::getInstance();
    const engine::Size visible = visibleSize();
    const bool daily = songs->getIsCurrentDailyChallenge();

    // The speed grows with tempo and block height: 120 beats a minute and a unit height of 180
    // give 120 * 180 / 30 = 720. It is set before the TilesView is created below.
    if (_songRecord)
        songs->setBlockMoveSpeed(_songRecord->getBeatsPerMinute() * songs->getBlockUnitHeight() / 30.0f);

    addBackground(_bgIndexInUse, _bgIndexInUse);
    addParticles(_bgIndexInUse);

    _progressBar = GameProgressBar::create(_songRecord ? _songRecord->getTilesCount() : 0, daily);
    if (_progressBar) {
        _progressBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _progressBar->setPosition(0.5f * visible.width, 0.96f * visible.height);
        addChild(_progressBar, 1);
    }
    const float barY = 0.96f * visible.height;

    _scoreLabel = engine::Label::createWithCharMap("ui/number/game_score.png", 60, 80, '0');
    // The fallback keeps a score label on screen when the digit picture can't be loaded;
    // onGameScoring and showCrowns rely on the label being there.
    if (_scoreLabel == nullptr)
        _scoreLabel = engine::Label::createWithSystemFont("0", "sans", 60);
    _scoreLabel->setString("0");
    _scoreLabel->setColor(engine::Color3B(255, 255, 255));
    _scoreLabel->setPosition(0.5f * visible.width, barY - 75);
    addChild(_scoreLabel, 1);

    _tilesView = TilesView::create();
    if (_tilesView) {
        // The progress, scoring and end handlers cast the sender back to TilesView, so the view
        // has to pass itself as the sender.
        _tilesView->setGameStartCallback([this](engine::Ref* sender) { onGameStart(sender); });
        _tilesView->setGameOverCallback([this](engine::Ref* sender) { onGameOver(sender); });
        _tilesView->setGameProgressCallback([this](engine::Ref* sender) { onGameProgressing(sender); });
        _tilesView->setGameScoringCallback([this](engine::Ref* sender) { onGameScoring(sender); });
        addChild(_tilesView);
        if (daily)
            _tilesView->showChallengeTips(getLocalString("challenge_start"), 0.84f * visible.height, 1.0f);
    }

    if (SongKeyboardManager::isKeyboardModeSupport()) {
        SongKeyboardManager* keys = SongKeyboardManager::getInstance();
        // The name given below is how onGameStart finds the guide again. Until then it stands one
        // block height up.
        engine::Node* guide = keys->getKeyboardGuideInfo();
        guide->setPosition(0, songs->getBlockUnitHeight());
        addChild(guide, 1, std::string("keyboard_tips"));
    }
}

void GameScene::addBackground(int index, int z)
{
    ThemeModel* theme = ThemeManager::getInstance()->getTheme();
    if (theme == nullptr || index < 0 || index >= static_cast<int>(theme->getBgList().size()))
        return;
    ThemeBgModel* bg = theme->getBgList().at(static_cast<std::size_t>(index));
    engine::Sprite* sprite = qev_CreateSprite(bg->getBgImagePath());
    const engine::Size visible = visibleSize();
    const engine::Size& size = sprite->getContentSize();
    // The larger of the two ratios makes the picture cover the screen: 1000 by 1000 on a 750 by
    // 1500 view gives max(1.5, 0.75) = 1.5, and the sides overflow. A picture without a size skips
    // this, as the division would be by zero.
    if (size.width > 0 && size.height > 0)
        sprite->setScale(std::max(visible.height / size.height, visible.width / size.width));
    sprite->setPosition(visible.width / 2, visible.height / 2);
    addChild(sprite, z);
    _background = sprite;
}

void GameScene::addParticles(int index)
{
    ThemeModel* theme = ThemeManager::getInstance()->getTheme();
    if (theme == nullptr || index < 0 || index >= static_cast<int>(theme->getBgList().size()))
        return;
    const engine::Size visible = visibleSize();
    for (ThemeParticleModel* entry : theme->getBgList().at(static_cast<std::size_t>(index))->getParticleList()) {
        engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(entry->getParticlePList());
        if (particle == nullptr)
            continue;
        if (!entry->getIsBlendAddictive())
            particle->setBlendAdditive(false);
        // Theme positions are fractions of the visible size: (0.5, 1) is the middle of the top
        // edge.
        particle->setPosition(entry->getParticlePos().x * visible.width, entry->getParticlePos().y * visible.height);
        addChild(particle, index);
        _particles.push_back(particle);
    }
}

void GameScene::onGameStart(engine::Ref*)
{
    if (!SongKeyboardManager::isKeyboardModeSupport())
        return;
    engine::Node* guide = getChildByName("keyboard_tips");
    if (guide == nullptr)
        return;
    // Play has begun, so the guide drops to the bottom edge and its tips shrink and turn fainter.
    // Their running actions stop first, or they could go on changing the opacity and scale set
    // here.
    guide->setPositionY(0);
    for (engine::Node* tip : guide->getChildren()) {
        tip->stopAllActions();
        tip->setOpacity(100);
        tip->setScale(0.4f);
    }
}

void GameScene::onGameProgressing(engine::Ref* sender)
{
    auto* field = static_cast<TilesView*>(sender);
    _tiles = field->getPlayedTiles();
    if (_songRecord == nullptr || _progressBar == nullptr)
        return;
    const int stars = _songRecord->getStarCountByTiles(_tiles);
    // The bar still holds the count from the last update, so this is true only on the step that
    // earns a star. If one update crosses two thresholds, a single star flies, for the higher
    // count.
    if (stars > _progressBar->getStarNum()) {
        showCrowns(stars);
        _isCrownPending = true;
        // Moves the fill and raises the bar's star count but leaves the marks as they are until
        // the star lands; the raised count keeps the next tile from launching the same star again.
        _progressBar->setCurrentSteps(_tiles, false);
    } else {
        // The marks wait while a star is still flying towards its place.
        _progressBar->setCurrentSteps(_tiles, !_isCrownPending);
    }
}

void GameScene::onGameScoring(engine::Ref* sender)
{
    auto* field = static_cast<TilesView*>(sender);
    _score = field->getScore();
    _scoreLabel->setString(std::to_string(_score));
    // Scores can come faster than the 0.2 second pulse. Dropping the old pulse keeps the two from
    // competing over the scale, and the new one ends at 1.0 wherever it starts.
    _scoreLabel->stopAllActions();
    _scoreLabel->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f), nullptr));
}

void GameScene::showCrowns(int stars)
{
    const bool daily = SongDataManager::getInstance()->getIsCurrentDailyChallenge();
    // Stars count from 1 and marks from 0, hence the minus one.
    const engine::Vec2 target = _progressBar ? _progressBar->getPosByStarGlobal(stars - 1) : engine::Vec2();
    const engine::Vec2 origin(0.5f * visibleSize().width, _scoreLabel->getPositionY() - 120);

    engine::Sprite* star = qev_CreateSprite("game/star.png");
    star->setPosition(origin);
    star->setScale(0.1f);
    addChild(star, 2, stars);
    // Runs when the star has landed. updateProgressView works from the bar's current steps, so
    // tiles played during the flight are counted too, and clearing the flag lets later progress
    // update the marks directly.
    auto arrive = engine::CallFunc::create([this, stars, daily]() {
        if (_progressBar) {
            if (daily && stars == 5)
                _progressBar->showFullStars();
            else
                _progressBar->updateProgressView(true);
        }
        _isCrownPending = false;
    });
    // Grow 0.2, hold 0.5, fly 0.3, then wait 0.1 before the marks change: 1.1 seconds, or 1.5 at
    // three and five stars, where the wait is 0.5. The arrival comes before RemoveSelf, which
    // takes the star and its actions away.
    star->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 0.3f), engine::RotateBy::create(0.3f, -60.0f),
                              engine::MoveTo::create(0.3f, target), nullptr),
        engine::DelayTime::create(stars == 3 || stars == 5 ? 0.5f : 0.1f), arrive, engine::RemoveSelf::create(),
        nullptr));

    engine::Sprite* flash = qev_CreateSprite("game/star.png");
    flash->setPosition(origin);
    flash->setScale(0.1f);
    addChild(flash, 1);
    flash->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.3f), engine::DelayTime::create(0.2f),
        engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.5f), engine::FadeOut::create(0.2f), nullptr),
        engine::RemoveSelf::create(), nullptr));

    if (engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create("particle/game_star_flash.plist")) {
        particle->setPosition(origin);
        addChild(particle, 1);
        particle->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.5f),
                                                     engine::MoveTo::create(0.3f, target),
                                                     engine::DelayTime::create(0.2f), engine::RemoveSelf::create(),
                                                     nullptr));
    }
    // Daily runs skip the praise, and with it the background change that follows the third star.
    if (!daily && (stars == 3 || stars == 5))
        showAmazingTips(stars);
}

void GameScene::showAmazingTips(int stars)
{
    const bool great = stars == 3;
    const engine::Vec2 place(0.5f * visibleSize().width, 0.71f * visibleSize().height);
    if (great)
        SongDataManager::getInstance()->playEffect("audio/amazing.mp3");

    engine::Sprite* tip = qev_CreateSprite(great ? "game/great.png" : "game/amazing.png");
    tip->setPosition(place);
    tip->setScale(0.5f);
    addChild(tip, 2, stars);
    // Called after 1.2 seconds, when the praise has faded. Only the three-star case goes on to the
    // speed-up label and the next background.
    auto after = engine::CallFunc::create([this, great]() {
        if (great) {
            showLabelTilesTips(GAME_PLAY_TIPS_TYPE_SPEED_UP);
            changeBackground();
        }
    });
    tip->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f),
        engine::Spawn::create(engine::FadeOut::create(1.0f), engine::ScaleTo::create(1.0f, 1.1f), nullptr), after,
        engine::RemoveSelf::create(), nullptr));

    if (engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create("particle/game_amazing.plist")) {
        particle->setPosition(place);
        // Unlike the pictures around it, this has no RemoveSelf action, so it has to leave by
        // itself when it finishes.
        particle->setAutoRemoveOnFinish(true);
        addChild(particle, 1);
    }
    engine::Sprite* shadow = qev_CreateSprite(great ? "game/great_shadow.png" : "game/amazing_shadow.png");
    shadow->setPosition(place);
    shadow->setScale(0.5f);
    addChild(shadow, 1);
    shadow->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.1f),
        engine::Spawn::create(engine::FadeOut::create(0.5f), engine::ScaleTo::create(0.5f, 1.3f), nullptr),
        engine::RemoveSelf::create(), nullptr));
}

void GameScene::changeBackground()
{
    ThemeModel* theme = ThemeManager::getInstance()->getTheme();
    // The last background stays: with two in the theme, index 0 moves on to 1 and index 1 returns
    // here.
    if (theme == nullptr || _bgIndexInUse + 1 >= static_cast<int>(theme->getBgList().size()))
        return;
    _bgIndexInUse += 1;
    // addBackground overwrites _background, so the old picture is kept in a local first. The new
    // one goes one z lower and shows through as the old one fades over 5 seconds.
    engine::Sprite* old = _background;
    const int oldZ = old ? old->getLocalZOrder() : 0;
    addBackground(_bgIndexInUse, oldZ - 1);
    if (old && _background) {
        _background->setScale(old->getScaleX(), old->getScaleY());
        old->runAction(engine::Sequence::create(engine::FadeOut::create(5.0f), engine::RemoveSelf::create(), nullptr));
    }
    for (engine::ParticleSystemQuad* particle : _particles)
        particle->removeFromParent();
    // The removed systems must leave the list too, or the next change would touch them again.
    _particles.clear();
    addParticles(_bgIndexInUse);
}

void GameScene::showLabelTilesTips(int type)
{
    const char* picture = type == GAME_PLAY_TIPS_TYPE_SPEED_UP ? "game/speed_up.png"
                          : type == GAME_PLAY_TIPS_TYPE_ENDLESS ? "game/endless_tiles.png"
                                                                 : nullptr;
    if (picture == nullptr)
        return;
    engine::Sprite* label = qev_CreateSprite(picture);
    label->setPosition(0.5f * visibleSize().width, 0.625f * visibleSize().height);
    addChild(label, 10);
    label->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(1.5f),
                                              engine::RemoveSelf::create(), nullptr));
}

void GameScene::onGameOver(engine::Ref* sender)
{
    auto* field = static_cast<TilesView*>(sender);
    // A relive needs something left to play, so a run that finished its song with no tiles on the
    // layer goes straight to the results, as does one whose relives are used up.
    const bool canRevive = (!field->getIsSongFinished() || field->getLeftTileCountOnLayer() > 0) &&
                           _reliveTimes < kMaxReliveTimes;
    if (!canRevive) {
        gameOver(true);
        return;
    }
    // 1 opens on the video offer, 3 on the diamond offer.
    const int type = GameData::getInstance()->getDiamondNum() > getRelivePrice(_reliveTimes) ? 1 : 3;
    GameReliveDialog* dialog = GameReliveDialog::create(static_cast<GAME_RELIVE_TYPE>(type));
    if (dialog == nullptr) {
        gameOver(true);
        return;
    }
    dialog->setReliveTimes(_reliveTimes);
    dialog->setSongRecord(_songRecord);
    dialog->setTiles(_tiles);
    dialog->setCurScore(_score);
    dialog->setRecordScore(_songRecord ? _songRecord->getBestScore() : 0);
    // The type is read from the dialog at the moment of confirming, not taken from the one it was
    // opened with.
    dialog->setConfirmCallback([this](engine::Ref* sender) {
        onReliveConfirmed(static_cast<GameReliveDialog*>(sender)->getReliveType());
    });
    // Both ways of cancelling end the run; only the video one skips the interstitial.
    dialog->setCancelCallback([this](engine::Ref*) { gameOver(true); });
    dialog->setVideoCancelCallback([this](engine::Ref*) { gameOver(false); });
    addChild(dialog, kDialogZOrder);
}

void GameScene::onReliveConfirmed(int reliveType)
{
    if (_tilesView == nullptr)
        return;
    GameData* wallet = GameData::getInstance();
    if (reliveType == GAME_RELIVE_TYPE_DIAMOND) {
        // Charged before _reliveTimes goes up, so the price matches the count that was given to
        // the dialog.
        wallet->setDiamondNum(wallet->getDiamondNum() - getRelivePrice(_reliveTimes));
        _tilesView->relive();
    } else if (reliveType == GAME_RELIVE_TYPE_VIDEO) {
        _tilesView->relive();
    } else if (reliveType == GAME_RELIVE_TYPE_RATE) {
        GameReliveData::getInstance()->setIsReliveRated(true);
        _tilesView->relive();
        CPlatformDelegate::getInstance()->doRate();
    }
    _reliveTimes += 1;
}

void GameScene::gameOver(bool withInterstitial)
{
    // Lets the run end only once; a second pass would pay the reward again and replace the scene
    // twice.
    if (_isRunOver)
        return;
    _isRunOver = true;
    SongDataManager* songs = SongDataManager::getInstance();
    GameOverDataManager* results = GameOverDataManager::getInstance();
    const bool daily = songs->getIsCurrentDailyChallenge();
    int newStars = 0;
    bool newRecord = false;
    bool levelUp = false;
    int reward = 0;
    if (_songRecord) {
        newStars = _songRecord->getStarCountByTiles(_tiles);
        reward = getStarRewardDiamonds(newStars);
        // Either figure is enough: with bests of 500 points and 100 tiles, 480 points on 101 tiles
        // is a record, while equal figures are not. The comparison comes before saveBestRecord
        // gets the new values.
        newRecord = _score > _songRecord->getBestScore() || _tiles > _songRecord->getBestTiles();
        GameData* wallet = GameData::getInstance();
        wallet->setDiamondNum(wallet->getDiamondNum() + reward);
        if (newRecord)
            levelUp = songs->saveBestRecord(_songRecord->getID(), _tiles, _score, !daily);
    }
    // The results are left in the shared manager before GameOverScene is created. Without a song,
    // stars and reward stay 0 and the record and level-up flags stay false.
    results->setScore(_score);
    results->setTiles(_tiles);
    results->setRecord(_songRecord);
    results->setStarsNum(newStars);
    results->setIsNewRecord(newRecord);
    results->setIsSongFinished(_tilesView && _tilesView->getIsSongFinished());
    results->setRewardDiamond(reward);
    results->setIsLevelUp(levelUp);
    engine::log("GameScene: run over, score %d, tiles %d, stars %d", _score, _tiles, newStars);

    // With the interstitial, the scene changes only when the ad code calls back; otherwise it
    // changes at once.
    if (withInterstitial)
        GameData::getInstance()->showInterstitialAd([this]() { onGameOverCallback(); });
    else
        onGameOverCallback();
}

void GameScene::onGameOverCallback()
{
    GameOverScene* scene = GameOverScene::create();
    if (scene == nullptr)
        return;
    const engine::Size visible = visibleSize();
    auto* mask = engine::Scale9Sprite::createWithSpriteFrameName("mask.9.png", engine::Rect(2, 2, 2, 2));
    if (mask) {
        mask->setContentSize(visible);
        mask->setPosition(visible.width / 2, visible.height / 2);
        mask->setOpacity(180);
        mask->setColor(engine::Color3B(0, 0, 0));
        // The mask belongs to the new scene, so its fade and removal go on after this scene is
        // replaced.
        scene->addChild(mask, kDialogZOrder);
        // The results fade in from the dimmed end of the run.
        mask->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create(), nullptr));
    }
    engine::Director::getInstance()->replaceScene(scene);
}

void GameScene::onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event*)
{
    engine::log("onKeyPressed");
    if (!SongKeyboardManager::isKeyboardModeSupport() || _tilesView == nullptr)
        return;
    // Keys that map to no column come back negative and are ignored. The others go to the keyboard
    // manager and the tiles with the same column.
    const int col = SongKeyboardManager::getInstance()->getBlockColIndex(keyCode);
    if (col < 0)
        return;
    SongKeyboardManager::getInstance()->pressKeyOnCol(col);
    _tilesView->pressKeyOnCol(col);
}

void GameScene::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*)
{
    if (!SongKeyboardManager::isKeyboardModeSupport() || _tilesView == nullptr)
        return;
    // Uses the same lookup as the press, so a key's release reaches the column its press went to.
    const int col = SongKeyboardManager::getInstance()->getBlockColIndex(keyCode);
    if (col < 0)
        return;
    SongKeyboardManager::getInstance()->releaseKeyOnCol(col);
    _tilesView->releaseKeyOnCol(col);
}
