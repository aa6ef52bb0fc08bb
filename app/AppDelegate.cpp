#include "app/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "app/GameConfig.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "platform/CPlatformDelegate.h"
#include "platform/JavaCallFuncMgr.h"
#include "resources/DataDecode.h"
#include "resources/LoadingScene.h"

AppDelegate::AppDelegate() {
    // Only the results screen's reward offer draws from the C library; the rest uses the engine's generator.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Observing the background/foreground notices before any Java callback can arrive.
    JavaCallFuncMgr::getInstance();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Before any picture is read: the game's pictures are stored encoded.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDataDecodeFun(qev_DataDecodeFun);
    files->setEnableDataCrypto("png", OMBRELUNE_PICTURE_KEY);
    files->setEnableDataCrypto("jpg", OMBRELUNE_PICTURE_KEY);

    engine::Director* director = engine::Director::getInstance();
    if (!director->getGLView()) {
        engine::GLView* view = engine::GLView::create("My Game");
        view->setFrameSize(360, 640);
        director->setGLView(view);
    }
    director->setDisplayStats(false);

    GameConfig::setDesignDeviceSize(engine::Size(720, 1280));
    GameConfig::getInstance();
    GameConfig::adpativeScreen();

    // Every launch starts over on the loading scene; there is no resuming a previous screen.
    director->replaceScene(LoadingScene::create());
    CPlatformDelegate::getInstance()->crashlyticsLog("applicationDidFinishLaunching");
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    CPlatformDelegate::getInstance()->crashlyticsLog("EnterBackground");
    engine::AudioEngine::pauseBackgroundMusic();
    engine::NotificationCenter::getInstance()->postNotification("notification_app_enter_background");
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    CPlatformDelegate::getInstance()->crashlyticsLog("EnterForeground");
    engine::AudioEngine::resumeBackgroundMusic();
    engine::NotificationCenter::getInstance()->postNotification("notification_app_enter_foreground");
}
