/*
 * Sets up the world in which the dialog tests run and offers helpers to drive videos, taps, sounds
 * and frames. SetUp drops old singletons, installs a recording audio backend and a settable clock,
 * resets the game data and starts the Java side last. The video helpers advance frames until the
 * simulated ad network reaches the wanted state, with a limit so that a stuck ad fails the test
 * instead of hanging it. TearDown undoes the global hooks, because the clock and the bridge would
 * otherwise outlast the fixture.
 */
#include "tests/progression/DialogsTest.h"

#include "desktop/java/DesktopAdNetwork.h"
#include "desktop/java/DesktopJavaSide.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Director.h"
#include "gameplay/GameScene.h"
#include "engine/java/JavaBridge.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "platform/CPlatformDelegate.h"
#include "platform/JavaCallFuncMgr.h"
#include "platform/UxAdsDelegate.h"
#include "platform/VideoAdsHandler.h"
#include "progression/GameData.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameReliveData.h"
#include "progression/RateDataMgr.h"
#include "progression/ScreenLinks.h"
#include "song/SongDataManager.h"
#include "tests/support/GameAssets.h"
#include "tests/support/TestClock.h"

namespace {
// GameData isn't dropped here; SetUp and TearDown reset it with initData instead.
void dropSingletons() {
    VideoAdsHandler::destroyInstance();
    UxAdsDelegate::destroyInstance();
    JavaCallFuncMgr::destroyInstance();
    CPlatformDelegate::destroyInstance();
    GameOverDataManager::destroyInstance();
    GameReliveData::destroyInstance();
    RateDataMgr::destroyInstance();
    SongDataManager::destroyInstance();
    ScreenLinks::reset();
}
}  // namespace

void DialogsTest::SetUp() {
    EngineTest::SetUp();
    dropSingletons();
    enginetest::useGamePictures({"ui/home_common.plist", "ui/game.plist", "ui/home.plist"});
    auto recorder = std::make_unique<engine::RecordingAudioBackend>();
    // The pointer is taken before ownership moves to the audio engine, and it must not be used
    // once that backend is gone.
    audio = recorder.get();
    engine::AudioEngine::setBackend(std::move(recorder));
    GameData::getInstance()->initData();
    // 2026-03-10 12:00 local time; tests move it to other days.
    today = enginetest::localNoon(2026, 3, 10);
    // Reads today at each call, so a test can change the date at any time. The lambda holds this,
    // so TearDown has to remove it.
    RateDataMgr::setClock([this] { return today; });
    startJavaSide();
}

void DialogsTest::startJavaSide(const DesktopJavaOptions& options) {
    // The old side goes first, then the ad and callback singletons, so that none carries state
    // over from it. JavaCallFuncMgr is created only after the new side is installed. The results,
    // revive and rate singletons are untouched, so a second call in a test keeps their state.
    side.reset();
    VideoAdsHandler::destroyInstance();
    UxAdsDelegate::destroyInstance();
    JavaCallFuncMgr::destroyInstance();
    side = std::make_unique<DesktopJavaSide>(options);
    side->install();
    JavaCallFuncMgr::getInstance();
}

void DialogsTest::TearDown() {
    // The singletons go while the Java side still exists; the bridge is cleared after the side is
    // gone.
    dropSingletons();
    side.reset();
    engine::JavaBridge::setInstance(nullptr);
    RateDataMgr::setClock(nullptr);
    engine::AudioEngine::end();
    engine::SkeletonAnimation::removeAll();
    GameData::getInstance()->initData();
    EngineTest::TearDown();
}

void DialogsTest::loadRewardedVideo() {
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    if (ads->isRewardAdsLoaded()) return;
    ads->loadRewardAds();
    // Waits at most 300 frames and stops as soon as the video is loaded.
    for (int i = 0; i < framesFor(5) && !ads->isRewardAdsLoaded(); ++i) step();
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(ads->isRewardAdsLoaded());
}

bool DialogsTest::adShowing() const { return side->getAds().isShowing(); }

void DialogsTest::finishVideo() {
    // Does nothing if no ad is showing, so the call also passes when no video was started.
    for (int i = 0; i < framesFor(5) && adShowing(); ++i) step();
    ASSERT_FALSE(adShowing());
}

void DialogsTest::skipVideo() {
    // Unlike finishVideo, this insists on a video being on screen.
    ASSERT_TRUE(adShowing());
    side->getAds().skip();
}

void DialogsTest::tapNode(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The centre is in the node's own coordinates: a 100 by 40 node gives (50, 20), which is then
    // converted for the tap.
    engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    tap(centre.x, centre.y);
}

std::vector<std::string> DialogsTest::takeSounds() {
    std::vector<std::string> files;
    for (const auto& started : audio->takeStarted()) files.push_back(started.file);
    return files;
}

int DialogsTest::javaCallCount(const std::string& method) const {
    int count = 0;
    // Reads the log without emptying it, so counts add up over a test. Only the method name is
    // compared, whatever the class.
    for (const engine::JavaCall& call : side->getJava().getCalls()) {
        if (call.method == method) ++count;
    }
    return count;
}

bool DialogsTest::playSceneRunning() {
    step();
    // The cast gives null, and so false, for any other scene and also when no scene is running.
    return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
}
