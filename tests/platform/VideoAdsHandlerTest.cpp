/*
 * Tests the life of a rewarded video request in VideoAdsHandler, from showVideo to the one outcome
 * it may deliver. A loaded video is shown at once; otherwise a load is requested and a "progress"
 * dialog waits up to five seconds. Close reports come in through JavaNatives, and the matching
 * callback runs a tenth of a second later from a timer. Cleaning the callbacks, or the asking
 * screen leaving, drops an outcome even while that timer is pending. The tests steer the readiness
 * answer with videoLoaded and collect what ran in outcomes.
 */
#include "platform/VideoAdsHandler.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "i18n/CStrinCfg.h"
#include "platform/JavaClasses.h"
#include "platform/JavaNatives.h"
#include "platform/ProgressTouchDialog.h"
#include "platform/UxAdsDelegate.h"
#include "tests/platform/PlatformTest.h"
#include "tests/support/TouchCounter.h"

namespace {

const std::string kAds = java_classes::kAdsJniHelper;

// A screen that notes its destruction.
class Screen : public engine::Node {
public:
    // The flag is written by the destructor, so it has to outlive the screen. The new screen
    // belongs to the autorelease pool until a parent retains it.
    static Screen* create(bool* destroyed)
    {
        auto* screen = new Screen();
        screen->init();
        screen->m_destroyed = destroyed;
        screen->autorelease();
        return screen;
    }
    ~Screen() override { *m_destroyed = true; }

private:
    bool* m_destroyed = nullptr;
};

class VideoAdsHandlerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        scene = runScene();
        // Reads videoLoaded at each query, so a test can change the answer in the middle of a
        // wait.
        java.registerStatic(kAds, "isRewardAdsLoaded", "()Z", [this](const engine::JavaArgs&) {
            return engine::JavaValue(videoLoaded);
        });
        for (const char* method : {"loadRewardAds", "showRewardAds"}) {
            // signature points at a string literal, so it stays valid after the temporary string
            // used for the comparison is gone.
            const char* signature = std::string(method) == "showRewardAds" ? "(Z)V" : "()V";
            define(kAds, method, signature);
        }
        define(java_classes::kFunctionLibrary, "alert", "(Ljava/lang/String;)V");
    }

    void request(engine::Node* screen = nullptr)
    {
        // The callbacks note both which outcome ran and who sent it. They write into the fixture,
        // which stays alive until after TearDown.
        VideoAdsHandler::getInstance()->showVideo([this](engine::Ref* s) { outcomes.push_back(sender(s, "rewarded")); },
                                                  [this](engine::Ref* s) { outcomes.push_back(sender(s, "cancelled")); },
                                                  [this](engine::Ref* s) { outcomes.push_back(sender(s, "timeout")); },
                                                  "", "", screen);
    }
    // A running screen that then asks for a video, naming itself as the asker.
    Screen* requestFromScreen()
    {
        Screen* screen = Screen::create(&destroyed);
        scene->addChild(screen);
        // Gives the screen a frame in the running scene before it asks.
        step(1);
        request(screen);
        return screen;
    }
    std::string sender(engine::Ref* s, const char* what) const
    {
        // A sender other than the handler turns "rewarded" into "rewarded from a stranger", so
        // plain comparisons of outcomes check the sender too.
        return s == VideoAdsHandler::getInstance() ? what : std::string(what) + " from a stranger";
    }
    bool waiting() const { return scene->getChildByName("progress") != nullptr; }
    // The ad methods the handler called, ignoring the readiness queries.
    std::vector<std::string> adCalls()
    {
        std::vector<std::string> out;
        // This take also discards calls to other classes, so a test that wants an alert has to
        // read it before calling adCalls.
        for (const std::string& call : takeCalls(kAds)) {
            if (call != "isRewardAdsLoaded()")
                out.push_back(call);
        }
        return out;
    }

    engine::Scene* scene = nullptr;
    bool videoLoaded = true;
    bool destroyed = false;  // set by a Screen's destructor, which may run in TearDown
    std::vector<std::string> outcomes;
};

}  // namespace

TEST_F(VideoAdsHandlerTest, ALoadedVideoShowsAtOnceAndTheRewardArrivesATenthAfterTheReport)
{
    request();
    EXPECT_FALSE(waiting());
    EXPECT_EQ(adCalls(), std::vector<std::string>{"showRewardAds(false)"});

    JavaNatives::AdsJniHelper_onRewardAdsClosed(0, "");
    // frames(0.1) is 6: five frames bring nothing and the sixth delivers the reward.
    step(frames(0.1) - 1);
    EXPECT_TRUE(outcomes.empty());  // never inside the Java report
    step(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
    step(frames(1.0));
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(VideoAdsHandlerTest, ACancelledVideoRunsOnlyTheCancelCallback)
{
    request();
    // Any later frames must not add a reward: with code 1 the cancel callback is the only one to
    // run.
    JavaNatives::AdsJniHelper_onRewardAdsClosed(1, "skipped");
    step(frames(0.2));
    EXPECT_EQ(outcomes, std::vector<std::string>{"cancelled"});
    step(frames(1.0));
    EXPECT_EQ(outcomes, std::vector<std::string>{"cancelled"});
}

TEST_F(VideoAdsHandlerTest, AVideoThatLoadsAfterTwoSecondsEndsTheWaitAndShows)
{
    // Has to be set before the request, because a loaded video would be shown without any wait.
    videoLoaded = false;
    request();
    EXPECT_TRUE(waiting());
    EXPECT_EQ(scene->getChildByName("progress")->getLocalZOrder(), 1001);
    EXPECT_EQ(adCalls(), std::vector<std::string>{"loadRewardAds()"});

    step(frames(2.0));
    videoLoaded = true;
    JavaNatives::AdsJniHelper_onRewardAdsLoaded();
    EXPECT_FALSE(waiting());
    EXPECT_EQ(adCalls(), std::vector<std::string>{"showRewardAds(false)"});
    // Together with the two seconds before, this makes eight, well past the five-second limit, so
    // a wait that was still running would have timed out.
    step(frames(6.0));
    EXPECT_TRUE(outcomes.empty());  // no timeout follows
    EXPECT_TRUE(takeCalls(java_classes::kFunctionLibrary).empty());

    JavaNatives::AdsJniHelper_onRewardAdsClosed(0, "");
    step(frames(0.1));
    EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
}

TEST_F(VideoAdsHandlerTest, NoVideoWithinFiveSecondsTimesOutOnceWithTheNotice)
{
    // Loads a known text for tips_no_video, so that the alert can be compared word for word.
    const std::string strings = R"(<string><item key="tips_no_video" value="Pas de vidéo pour l'instant"/></string>)";
    ASSERT_EQ(CStrinCfg::getInstance()->loadStringFromText(strings.data(), strings.size()), 1);
    videoLoaded = false;
    request();
    // 4.9 s is 294 frames, just short of the 300 in five seconds; the 12 frames of the next step
    // cross the limit.
    step(frames(4.9));
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(waiting());
    step(frames(0.2));
    EXPECT_EQ(outcomes, std::vector<std::string>{"timeout"});
    EXPECT_FALSE(waiting());
    EXPECT_EQ(takeCalls(java_classes::kFunctionLibrary),
              std::vector<std::string>{"alert(\"Pas de vidéo pour l'instant\")"});

    // A video that loads later does not start by itself.
    videoLoaded = true;
    // Called only to empty the record, so that the check below sees just what follows the late
    // report.
    adCalls();
    JavaNatives::AdsJniHelper_onRewardAdsLoaded();
    step(frames(1.0));
    EXPECT_TRUE(adCalls().empty());
    EXPECT_EQ(outcomes, std::vector<std::string>{"timeout"});
}

TEST_F(VideoAdsHandlerTest, TheWaitDialogTakesEveryTouch)
{
    int below = 0;
    enginetest::addTouchCounter(scene, below);
    // Shows first that a touch does reach the counter, otherwise the unchanged count below would
    // prove nothing.
    tap(360, 640);
    ASSERT_EQ(below, 1);

    videoLoaded = false;
    request();
    step(1);
    tap(360, 640);
    tap(10, 10);
    // Both taps, one of them far from the first spot, were taken by the dialog, so the count is
    // still 1.
    EXPECT_EQ(below, 1);
}

TEST_F(VideoAdsHandlerTest, CleanVideoCallbacksDropsAnOutcomeOnItsWay)
{
    // Report first, screen leaves within the tenth of a second.
    request();
    JavaNatives::AdsJniHelper_onRewardAdsClosed(0, "");
    // The report has already started the timer, so cleaning has to stop a delivery that is under
    // way.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    step(frames(0.5));
    EXPECT_TRUE(outcomes.empty());

    // Screen leaves first, report later.
    request();
    // Here no timer exists yet; the later report must find nothing to run.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    JavaNatives::AdsJniHelper_onRewardAdsClosed(1, "");
    step(frames(0.5));
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(VideoAdsHandlerTest, ACloseReportDuringABackgroundPauseRunsAfterTheReturn)
{
    request();
    engine::NotificationCenter::getInstance()->postNotification("notification_app_enter_background");
    JavaNatives::AdsJniHelper_onRewardAdsClosed(0, "");
    // 120 frames pass without an outcome, although the delay is only six frames long: the timer
    // stands still during the pause.
    step(frames(2.0));
    EXPECT_TRUE(outcomes.empty());
    engine::NotificationCenter::getInstance()->postNotification("notification_app_enter_foreground");
    // 12 + 6 - 1 = 17 frames still bring nothing and the 18th delivers. The timer's six frames
    // count only after 12 frames, or 0.2 s, have passed since the return.
    step(frames(0.2) + frames(0.1) - 1);
    EXPECT_TRUE(outcomes.empty());
    step(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
}

TEST_F(VideoAdsHandlerTest, ASecondRequestReplacesTheCallbacksOfTheFirst)
{
    request();
    // The null callbacks replace the earlier ones as well, so nothing of the first request is left
    // to run.
    VideoAdsHandler::getInstance()->showVideo([this](engine::Ref*) { outcomes.push_back("second"); }, nullptr, nullptr,
                                              "", "kept text");
    EXPECT_EQ(VideoAdsHandler::getInstance()->getVideoText(), "kept text");
    JavaNatives::AdsJniHelper_onRewardAdsClosed(0, "");
    step(frames(0.2));
    EXPECT_EQ(outcomes, std::vector<std::string>{"second"});
}

// The mended hazard: a screen that asked for a video and then left (without dropping the callbacks
// itself) is never reached by the outcome, and is not destroyed while a slot still names it.
TEST_F(VideoAdsHandlerTest, AScreenThatLeavesIsNeverReachedByItsVideo)
{
    Screen* screen = requestFromScreen();

    screen->removeFromParent();  // the scene lets it go; only the handler's watch still holds it
    step(1);                     // a frame ends: the pool would have destroyed an unheld screen
    JavaNatives::AdsJniHelper_onRewardAdsClosed(0, "");
    step(frames(0.5));
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(destroyed);  // released once the callbacks were dropped
    // The slot is empty too, so nothing in it can still refer to the screen.
    EXPECT_FALSE(VideoAdsHandler::getInstance()->getVideoRewardedCallback());
}

TEST_F(VideoAdsHandlerTest, AReportInTheSameFrameAsTheLeaveFindsTheCallbacksDropped)
{
    Screen* screen = requestFromScreen();
    JavaNatives::AdsJniHelper_onRewardAdsClosed(0, "");
    screen->removeFromParent();  // leaves while the outcome timer is pending
    // The handler keeps the screen alive at this point, although the scene has let it go and an
    // outcome is pending.
    EXPECT_FALSE(destroyed);
    step(frames(0.5));
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(destroyed);
}

TEST_F(VideoAdsHandlerTest, AScreenThatStaysGetsItsOutcome)
{
    requestFromScreen();
    JavaNatives::AdsJniHelper_onRewardAdsClosed(0, "");
    // The counterpart of the two tests above: as long as the screen stays, being watched doesn't
    // hold back the outcome or destroy the screen.
    step(frames(0.2));
    EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
    EXPECT_FALSE(destroyed);
}
