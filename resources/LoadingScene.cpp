/*
 * Shows the splash screen while the preload chain runs, then leads the player into the game.
 * onEnter() builds the view and starts LoadingManager, whose callback updates the ring and the
 * percentage. At the end of the list a short timer leads to startGame(), which asks for the terms
 * if needed and then calls goOn(). That function starts the ads, marks the day as active and
 * replaces this scene with the one from createNextScene(). The order puts acceptance of the terms
 * ahead of the ads.
 */
#include "resources/LoadingScene.h"

#include <cstdio>

#include "app/GameConfig.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "gameplay/GameScene.h"
#include "home/TermsAcceptDialog.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageManager.h"
#include "platform/CPlatformDelegate.h"
#include "platform/GDPRChecker.h"
#include "platform/UxAdsDelegate.h"
#include "progression/SignInManager.h"
#include "resources/LoadingManager.h"
#include "resources/ResourceHandler.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"

using namespace engine;

namespace {
const char kStartGameKey[] = "LoadingScene::startGame";
const char kCaptionFont[] = "fonts/arial.ttf";
constexpr int kDialogZOrder = 101;
}  // namespace

// An object whose init() fails has not been given to the autorelease pool yet, so it is deleted
// directly.
LoadingScene* LoadingScene::create() {
    auto* scene = new LoadingScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

LoadingScene::LoadingScene() { CPlatformDelegate::getInstance()->crashlyticsLog("LoadingScene::LoadingScene"); }

LoadingScene::~LoadingScene() { CPlatformDelegate::getInstance()->crashlyticsLog("LoadingScene::~LoadingScene"); }

void LoadingScene::onEnter() {
    BaseScene::onEnter();
    initView();
}

void LoadingScene::onExit() {
    // A scene replaced before loading ends must not be called by the steps still to come.
    LoadingManager::getInstance()->clearCallback();
    BaseScene::onExit();
}

// The language manager comes first because the hint below asks it for text and font, and the
// splash resources come before the sprites that look up their frames by name. A picture that
// cannot be made is left out and loading still goes on.
void LoadingScene::initView() {
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    ResourceHandler::getInstance()->toloadSplash();

    const Size size = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const float width = size.width;
    const float height = size.height;

    if (Sprite* background = Sprite::create("ui/splash_bg.jpg")) {
        background->setPosition(origin.x + width / 2, origin.y + height / 2);
        background->setScale(GameConfig::getInstance()->getBgScale());
        addChild(background, -1);
    }
    if (Sprite* icon = Sprite::createWithSpriteFrameName("loading/loading_icon.png")) {
        icon->setPosition(0.5f * width, 0.64f * height);
        addChild(icon);
    }
    if (Label* hint = Label::createWithTTF(getLocalString("headphone_tip"),
                                           MultiLanguageManager::getInstance()->getLanguageFont(), 42, Size(500, 100),
                                           TextHAlignment::CENTER, TextVAlignment::TOP)) {
        hint->setPosition(0.5f * width, 0.455f * height);
        addChild(hint);
    }

    // One shared centre keeps the track, the moving fill and both captions together. At a height
    // of 1000 it lies at y = 173, with the captions at 190 and 156.
    const Vec2 ring(0.5f * width, 0.173f * height);
    if (Sprite* track = Sprite::createWithSpriteFrameName("loading/loading_circle2.png")) {
        track->setPosition(ring);
        addChild(track);
    }
    // Without this frame `_progress` keeps its earlier value, which is why loading() tests it
    // before use.
    if (Sprite* fill = Sprite::createWithSpriteFrameName("loading/loading_circle1.png")) {
        _progress = ProgressTimer::create(fill);
        _progress->setType(ProgressTimer::Type::RADIAL);
        _progress->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _progress->setPosition(ring);
        _progress->setPercentage(0);
        addChild(_progress);
    }
    if (Label* caption = Label::createWithTTF("loading", kCaptionFont, 30)) {
        caption->setAlignment(TextHAlignment::CENTER);
        caption->setPosition(ring + Vec2(0, 17));
        addChild(caption);
    }
    _percentLabel = Label::createWithTTF("0%", kCaptionFont, 30);
    if (_percentLabel) {
        _percentLabel->setAlignment(TextHAlignment::CENTER);
        _percentLabel->setPosition(ring + Vec2(0, -17));
        addChild(_percentLabel);
    }

    // Started last: on a list that is already finished the callback runs inside start() and needs
    // the ring and the label in place.
    LoadingManager::getInstance()->start([this](Ref* sender) { loading(sender); });
}

void LoadingScene::loading(Ref*) {
    LoadingManager* manager = LoadingManager::getInstance();
    const int i = manager->getLoadResIndex();
    const int n = manager->getMaxResCount();
    // Covers the finished list and also an empty one, so the division below never has a zero
    // divisor. The next stage runs from a timer 0.1 seconds later, not inside the manager's
    // callback.
    if (i < 0 || i >= n) {
        if (_progress) _progress->setPercentage(100);
        if (_percentLabel) _percentLabel->setString("100%");
        // The last step reports twice; a pending start is not scheduled again, so the scene changes once.
        scheduleOnce([this](float dt) { startGame(dt); }, 0.1f, kStartGameKey);
        return;
    }
    // Converted to float first, as integer division would give 0 for every unfinished step. After
    // 18 of 38 entries this is 47.37, and the label shows "47%" because the cast drops the
    // fraction.
    const float percent = static_cast<float>(i) / static_cast<float>(n) * 100.0f;
    if (_progress) _progress->setPercentage(percent);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(percent));
    if (_percentLabel) _percentLabel->setString(text);
}

// There are two ways to goOn(): directly when no terms need showing, or from the dialog's confirm
// callback.
void LoadingScene::startGame(float) {
    if (!TermsAcceptDialog::isNeedShow()) {
        goOn();
        return;
    }
    CPlatformDelegate::getInstance()->crashlyticsLog("LoadingScene::startGame terms start");
    TermsAcceptDialog* dialog = TermsAcceptDialog::create();
    // With no dialog there is no confirmation to wait for, so the scene stays as it is.
    if (!dialog) return;
    dialog->setConfirmCallback([this](Ref*) {
        CPlatformDelegate::getInstance()->crashlyticsLog("LoadingScene::startGame terms end");
        // Recorded before goOn(), which initialises the ads.
        GDPRChecker::getInstance()->accept();
        goOn();
    });
    // The dialog goes on the running scene, or on this one when none is running yet.
    Scene* running = Director::getInstance()->getRunningScene();
    (running ? running : this)->addChild(dialog, kDialogZOrder, "terms");
}

// The ads are initialised before the three kinds are requested. The day is marked only here, so a
// player who leaves at the terms dialog does not count as active.
void LoadingScene::goOn() {
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    ads->initAds();
    ads->loadRewardAds();
    ads->loadInterstitialAds();
    ads->loadBannerAds();
    SignInManager::getInstance()->activeToday();
    // On null the loading screen stays up; the log line from createNextScene() tells why.
    if (Scene* next = createNextScene()) Director::getInstance()->replaceScene(next);
}

Scene* LoadingScene::createNextScene() {
    // The home screen's place; until it exists the game opens on a run of the catalogue's first song.
    SongDataManager* songs = SongDataManager::getInstance();
    // Checked first because front() on an empty list is undefined.
    if (songs->getSongList().empty()) {
        log("LoadingScene: the catalogue holds no song to start with");
        return nullptr;
    }
    SongData* song = songs->loadSong(songs->getSongList().front()->getID());
    // A song object alone is not enough; its data must have loaded too, or the run is not started.
    if (!song || !song->getIsLoaded()) {
        log("LoadingScene: the first song of the catalogue does not load");
        return nullptr;
    }
    // Must stay after the song checks, so that a failed start does not load the game's resources,
    // and before the scene is created.
    GameScene::preloadResources();
    return GameScene::create();
}
