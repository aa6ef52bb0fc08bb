/*
 * Plays the game's ad, sound and service requests against the DesktopJavaSide and checks what a
 * player would see and what the game hears back. A test calls start(), which runs a scene,
 * installs the side and hooks the three ad callbacks to the shared outcomes list. Requests then go
 * through UxAdsDelegate, VideoAdsHandler or CPlatformDelegate, and time moves only by step(). Ads
 * load in one second and stay up for two, and while one is showing its overlay is a child of the
 * scene.
 */
#include "desktop/java/DesktopJavaSide.h"

#include <memory>

#include "desktop/java/DesktopAdNetwork.h"
#include "desktop/java/DesktopSoundNotePlayer.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Alert.h"
#include "engine/scene/Scene.h"
#include "platform/CPlatformDelegate.h"
#include "platform/SoundNotePlayer.h"
#include "platform/UxAdsDelegate.h"
#include "platform/VideoAdsHandler.h"
#include "i18n/CStrinCfg.h"
#include "tests/platform/PlatformTest.h"
#include "tests/support/TouchCounter.h"

namespace {

class DesktopJavaSideTest : public PlatformTest {
protected:
    // Called by each test instead of SetUp, because the options have to be known when the side is
    // constructed. It must come before overlayShown() or calledJava(), which use the scene and the
    // side it creates.
    void start(DesktopJavaOptions options = DesktopJavaOptions())
    {
        scene = runScene();
        side = std::make_unique<DesktopJavaSide>(options);
        side->install();
        UxAdsDelegate* ads = UxAdsDelegate::getInstance();
        ads->setRewardedCallback([this] { outcomes.push_back("rewarded"); });
        ads->setRewardCanceledCallback([this] { outcomes.push_back("cancelled"); });
        ads->setInterstitialClosedCallback([this] { outcomes.push_back("interstitial closed"); });
    }
    void TearDown() override
    {
        // The side goes first, while what the base fixture set up still exists.
        side.reset();
        PlatformTest::TearDown();
    }
    // Searches just the direct children of the scene that start() ran, so it would miss an overlay
    // attached to some other scene.
    bool overlayShown() const { return scene->getChildByName(DesktopAdNetwork::kOverlayName) != nullptr; }
    // Reads the record without emptying it, so it can be asked repeatedly. A call whose method was
    // missing does not count.
    bool calledJava(const std::string& method) const
    {
        for (const engine::JavaCall& call : side->getJava().getCalls()) {
            if (call.method == method && call.found)
                return true;
        }
        return false;
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<DesktopJavaSide> side;
    std::vector<std::string> outcomes;
};

}  // namespace

TEST_F(DesktopJavaSideTest, ARewardedVideoLoadsAfterTheDelayShowsForTwoSecondsAndRewards)
{
    start();
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    EXPECT_FALSE(ads->isRewardAdsLoaded());
    int loadedReports = 0;
    ads->setRewardLoadedCallback([&] { ++loadedReports; });
    ads->loadRewardAds();
    ads->loadRewardAds();  // a second request while loading changes nothing
    // One frame short of the load time, so that the single step below proves the delay to the
    // frame. The doubled request must neither shorten it nor cause a second report.
    step(frames(1.0) - 1);
    EXPECT_FALSE(ads->isRewardAdsLoaded());
    step(1);
    EXPECT_TRUE(ads->isRewardAdsLoaded());
    EXPECT_EQ(loadedReports, 1);

    ads->showRewardAds(false);
    step(1);
    EXPECT_TRUE(overlayShown());
    // An ad is used up as soon as it is shown, not when it ends.
    EXPECT_FALSE(ads->isRewardAdsLoaded());
    // One frame has already passed since the show, so this brings the total to one less than two
    // seconds. If frames(2.0) were 120, the steps would be 1 + 118, and the next one would be the
    // 120th.
    step(frames(2.0) - 2);
    EXPECT_TRUE(outcomes.empty());
    step(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
    EXPECT_FALSE(overlayShown());
    // The next video starts loading once one was used.
    step(frames(1.0));
    EXPECT_TRUE(ads->isRewardAdsLoaded());
}

TEST_F(DesktopJavaSideTest, TheSkipButtonEndsTheVideoAsCancelledAndTouchesBelowAreBlocked)
{
    start();
    int below = 0;
    // The counter sits in the scene beneath the overlay, so a touch that the overlay lets through
    // raises it.
    enginetest::addTouchCounter(scene, below);

    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    ads->loadRewardAds();
    step(frames(1.0));
    ads->showRewardAds(false);
    step(1);
    ASSERT_TRUE(overlayShown());

    tap(360, 640);  // outside the button: nothing happens, and nothing below hears it
    step(frames(0.5));
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(below, 0);
    // Works out to the point (606, 1216) on a 720 by 1280 screen. The counter must stay at 0 here
    // too: the tap that closes the overlay may not reach the game.
    tap(720 - 24 - 90, 1280 - 24 - 40);  // the button's centre, top right
    step(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"cancelled"});
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(below, 0);
    tap(360, 640);
    EXPECT_EQ(below, 1);  // the overlay is gone, touches reach the game again
}

TEST_F(DesktopJavaSideTest, AnInterstitialShowsAndReportsClosed)
{
    start();
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    ads->loadInterstitialAds();
    step(frames(1.0));
    ASSERT_TRUE(ads->isInterstitialAdsLoaded());
    ads->showInterstitialAds();
    step(frames(2.0) + 1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"interstitial closed"});
}

TEST_F(DesktopJavaSideTest, WithNoAdsNothingEverLoadsAndShowingDoesNothing)
{
    DesktopJavaOptions options;
    options.noAds = true;
    start(options);
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    ads->loadRewardAds();
    ads->loadInterstitialAds();
    // Ten times the normal load delay, so an ad that was merely slow would have turned up by now.
    step(frames(10.0));
    EXPECT_FALSE(ads->isRewardAdsLoaded());
    EXPECT_FALSE(ads->isInterstitialAdsLoaded());
    // Showing without a loaded ad reports nothing at all, neither a reward nor a cancellation; a
    // caller waiting for an outcome needs its own timeout.
    ads->showRewardAds(false);
    step(frames(3.0));
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(DesktopJavaSideTest, TheNoteSamplesLoadThenTheGameHearsPreload)
{
    class Observer : public engine::Ref {};
    Observer observer;
    int preloads = 0;
    // Registered before start() so that the notification cannot be missed. The observer lives on
    // the stack, so it has to be removed again at the end of the test.
    engine::NotificationCenter::getInstance()->addObserver(&observer, [&](engine::Ref*) { ++preloads; }, "preload");
    start();
    EXPECT_FALSE(SoundNotePlayer::getInstance()->getIsNotesPreloaded());
    // Allows for eight samples a frame. The division rounds down, and the extra frame covers the
    // remainder: 20 samples would give 20 / 8 + 1 = 3 frames.
    step(DesktopSoundNotePlayer::kNoteCount / 8 + 1);
    EXPECT_TRUE(side->getNotes().isCompleted());
    EXPECT_TRUE(SoundNotePlayer::getInstance()->getIsNotesPreloaded());
    // The notification may come later than the preloaded flag, so the test waits before counting,
    // and it must have come exactly once.
    step(frames(0.5));
    EXPECT_EQ(preloads, 1);
    engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
}

TEST_F(DesktopJavaSideTest, ServicesArePrintedOrAnsweredAndEveryCallIsRecorded)
{
    start();
    // Has to exist before the facade is used, since the web address is looked for in the log
    // output.
    enginetest::LogCapture log;
    CPlatformDelegate* facade = CPlatformDelegate::getInstance();
    facade->openWebUrl("https://ombrelune.example/terms.html");
    facade->doShake(3);  // off by default: never reaches the Java side
    facade->doAlert("Trial Finish!");
    EXPECT_TRUE(log.contains("https://ombrelune.example/terms.html"));
    // An ASSERT, because back() on an empty list would be undefined behaviour.
    ASSERT_FALSE(engine::getRecordedAlerts().empty());
    EXPECT_EQ(engine::getRecordedAlerts().back().message, "Trial Finish!");
    EXPECT_FALSE(facade->getCurVersionName().empty());
    EXPECT_TRUE(calledJava("openWebUrl"));
    EXPECT_TRUE(calledJava("alert"));
    EXPECT_TRUE(calledJava("getCurVersionName"));
    EXPECT_FALSE(calledJava("doShake"));
}

TEST_F(DesktopJavaSideTest, AScreensVideoRequestWaitsForTheLoadThenRewards)
{
    start();
    std::vector<std::string> screen;
    // No video is loaded at this point, so the request puts up the progress node and waits. Once
    // the load is done the node goes and the video starts without another call.
    VideoAdsHandler::getInstance()->showVideo([&](engine::Ref*) { screen.push_back("rewarded"); },
                                              [&](engine::Ref*) { screen.push_back("cancelled"); },
                                              [&](engine::Ref*) { screen.push_back("timeout"); }, "", "");
    EXPECT_NE(scene->getChildByName("progress"), nullptr);
    step(frames(1.0));
    EXPECT_EQ(scene->getChildByName("progress"), nullptr);
    EXPECT_TRUE(overlayShown());
    step(frames(2.0) + frames(0.1));
    EXPECT_EQ(screen, std::vector<std::string>{"rewarded"});
    // Waits beyond the five seconds after which a request times out, proving that the reward also
    // cancelled the timeout.
    step(frames(6.0));
    EXPECT_EQ(screen, std::vector<std::string>{"rewarded"});
}

TEST_F(DesktopJavaSideTest, WithNoAdsAScreensRequestTimesOutWithTheLocalizedNotice)
{
    DesktopJavaOptions options;
    options.noAds = true;
    start(options);
    std::vector<std::string> screen;
    // No cancelled callback is given, so the timeout path must manage without one.
    VideoAdsHandler::getInstance()->showVideo([&](engine::Ref*) { screen.push_back("rewarded"); }, nullptr,
                                              [&](engine::Ref*) { screen.push_back("timeout"); }, "", "");
    // Drops earlier alerts so that the count of one below can only come from the timeout.
    engine::clearRecordedAlerts();
    step(frames(5.0) + 1);
    EXPECT_EQ(screen, std::vector<std::string>{"timeout"});
    ASSERT_EQ(engine::getRecordedAlerts().size(), 1u);
    EXPECT_EQ(engine::getRecordedAlerts()[0].message, getLocalString("tips_no_video"));
}

TEST_F(DesktopJavaSideTest, TheOlderAdPathOfTheFacadeShowsVideosAndFullAds)
{
    start();
    CPlatformDelegate* facade = CPlatformDelegate::getInstance();
    std::vector<std::string> ends;
    facade->setVedioPlayEnd_callBack([&] { ends.push_back("video end"); });
    facade->setFullAdClosedCallback([&] { ends.push_back("full ad closed"); });
    EXPECT_FALSE(facade->getCanPlayVedio());
    // Despite its name this also gets videos loading: none could be played before, and one can a
    // second later. It is the only load request in this test, and the full ad further down relies
    // on it as well.
    facade->startLoadBannerAd();
    step(frames(1.0));
    ASSERT_TRUE(facade->getCanPlayVedio());

    facade->doShowVedioAd();
    step(1);
    EXPECT_TRUE(overlayShown());
    step(frames(2.0));
    EXPECT_EQ(ends, std::vector<std::string>{"video end"});

    facade->doShowInterstitialAd();
    // Reads false while the full ad is on screen and true after its two seconds, whereas the
    // closed callback comes later still.
    EXPECT_FALSE(facade->isFullAdFinished());
    step(frames(2.0));
    EXPECT_TRUE(facade->isFullAdFinished());
    step(frames(0.5));  // the facade waits half a second before its callback
    EXPECT_EQ(ends, (std::vector<std::string>{"video end", "full ad closed"}));
}
