#include "app/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "app/GameConfig.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "platform/CPlatformDelegate.h"
#include "platform/JavaCallFuncMgr.h"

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

    // The loading scene takes this place once it exists; until then the game starts on an empty scene.
    director->replaceScene(engine::Scene::create());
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
