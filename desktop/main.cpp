// The desktop program: the game in a window, or headless for the automation driver and the demo.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>

#include "app/AppDelegate.h"
#include "desktop/AutomationDriver.h"
#include "desktop/Autoplay.h"
#include "desktop/GameplayCommands.h"
#include "desktop/HeadlessFrame.h"
#include "desktop/PlayStarter.h"
#include "desktop/CommandLine.h"
#include "desktop/WindowBackend.h"
#include "desktop/java/DesktopJavaCommands.h"
#include "desktop/java/DesktopJavaSide.h"
#include "engine/actions/ActionManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameScene.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameOverScene.h"
#include "song/SongData.h"

namespace {

size_t countNodes(const engine::Node* node) {
    if (!node) return 0;
    size_t n = 1;
    for (const engine::Node* child : node->getChildren()) n += countNodes(child);
    return n;
}

// The demo plays the current run to its end with the autoplay player, unless --demo-seconds cuts it
// short; an hour of game time bounds it either way.
int runDemo(const DesktopOptions& options) {
    engine::Director* director = engine::Director::getInstance();
    const double seconds = options.demoSeconds > 0 ? options.demoSeconds : 3600.0;
    auto frames = static_cast<long>(seconds * 60.0 + 0.5);
    Autoplay autoplay;
    autoplay.setEnabled(true);
    auto runEnded = [director]() {
        auto* game = dynamic_cast<GameScene*>(director->getRunningScene());
        return game ? game->isRunOver() : dynamic_cast<GameOverScene*>(director->getRunningScene()) != nullptr;
    };
    long stepped = 0;
    for (; stepped < frames && !director->isEnded() && !runEnded(); ++stepped) stepHeadlessFrame();
    autoplay.setEnabled(false);
    if (runEnded()) {
        GameOverDataManager* run = GameOverDataManager::getInstance();
        std::printf("demo: song %d played to its end: score %d, tiles %d, stars %d%s\n",
                    run->getRecord() ? run->getRecord()->getID() : 0, run->getScore(), run->getTiles(),
                    run->getStarsNum(), run->getIsSongFinished() ? "" : " (the run failed)");
    }
    engine::Scene* scene = director->getRunningScene();
    std::printf("demo: %ld frames (%.2f s of game time) headless, scene %s, %zu nodes, %zu actions, %zu timers\n",
                stepped, static_cast<double>(stepped) / 60.0, scene ? scene->getTypeName().c_str() : "none",
                countNodes(scene), director->getActionManager()->getNumberOfRunningActions(),
                director->getScheduler()->getTimerCount());
    return 0;
}

int runWindow(engine::Backend* backend) {
    engine::Director* director = engine::Director::getInstance();
    while (!director->isEnded() && !backend->shouldQuit()) {
        int steps = backend->waitForFrame();
        backend->pollEvents();
        for (int i = 0; i < steps && !director->isEnded(); ++i) director->updateFrame();
        director->drawFrame();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "ombrelune: %s\n%s", error.c_str(), commandLineUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(commandLineUsage(), stdout);
        return 0;
    }

    engine::seedRandom(options.seed ? *options.seed : static_cast<uint32_t>(std::time(nullptr)));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.assetsDir.empty()) {
        if (!files->isDirectoryExist(options.assetsDir)) {
            engine::log("ombrelune: assets directory '%s' does not exist", options.assetsDir.c_str());
        }
        files->setResourceRoot(options.assetsDir);
    }
    if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
    if (!options.lang.empty()) engine::Application::setLanguageOverride(options.lang);
    if (!options.country.empty()) engine::Application::setCountryOverride(options.country);

    AppDelegate app;
    // The delegate seeds the C library's generator from the clock, as the app does; a seeded run also
    // fixes the draws made with it (the results screen's reward offer), so a run can be replayed.
    if (options.seed) std::srand(*options.seed);
    engine::Director* director = engine::Director::getInstance();
    // The app's Java side, before the game can call it.
    DesktopJavaOptions javaOptions;
    javaOptions.noAds = options.noAds;
    DesktopJavaSide javaSide(javaOptions);
    javaSide.install();

    std::unique_ptr<engine::Backend> window;
    bool headless = options.headless || options.driver;
    if (!headless) {
        window = createWindowBackend(options);
        if (!window) {
            engine::log("ombrelune: no window available, running the headless demo instead");
            headless = true;
            options.demo = true;
        }
    }
    if (options.windowWidth > 0) {
        // An explicit size wins over the delegate's default frame.
        engine::GLView* view = engine::GLView::create("My Game");
        view->setFrameSize(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight));
        director->setGLView(view);
    }
    engine::Backend* backend = nullptr;
    if (headless) {
        director->setBackend(std::make_unique<engine::HeadlessBackend>());
    } else {
        director->setBackend(std::move(window));
    }
    backend = director->getBackend();

    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        engine::log("ombrelune: the application failed to launch");
        return 1;
    }

    // As the app, the program starts on the loading scene, which goes on to the first song's run;
    // --play skips loading and opens that song's run at once.
    if (options.playId && !startPlayOfSong(*options.playId)) return 1;

    int rc = 0;
    if (options.driver) {
        AutomationDriver driver;
        registerDesktopJavaCommands(driver, javaSide);
        Autoplay autoplay;
        registerGameplayCommands(driver, autoplay);
        driver.run(std::cin, std::cout);
    } else if (headless) {
        rc = runDemo(options);
    } else {
        rc = runWindow(backend);
    }
    engine::UserDefault::getInstance()->flush();
    return rc;
}
