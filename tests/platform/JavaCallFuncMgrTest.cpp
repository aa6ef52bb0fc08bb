/*
 * Checks how callables arriving from Java are held back while the app is in the background. In the
 * foreground pushOprate runs them at once; in the background they are queued, and the return to
 * the foreground starts a timer that runs them one by one. The fixture plays the app's state
 * changes by posting the two notifications, and push() records the name and frame of each run, so
 * both order and timing can be compared.
 */
#include "platform/JavaCallFuncMgr.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/NotificationCenter.h"
#include "platform/JavaNatives.h"
#include "platform/UxAdsDelegate.h"
#include "tests/platform/PlatformTest.h"

namespace {

class JavaCallFuncMgrTest : public PlatformTest {
protected:
    void background() { engine::NotificationCenter::getInstance()->postNotification("notification_app_enter_background"); }
    void foreground() { engine::NotificationCenter::getInstance()->postNotification("notification_app_enter_foreground"); }
    // Frames stepped so far, counting the one being run (timers fire before the counter moves on).
    uint64_t now() const { return engine::Director::getInstance()->getTotalFrames() + 1; }

    // Queues a callable that records its name and the frame it ran on.
    void push(const std::string& name)
    {
        // The name is captured by value because a queued callable may run many frames after this
        // call has returned.
        JavaCallFuncMgr::getInstance()->pushOprate([this, name] { runs.push_back({name, now()}); });
    }

    struct Run {
        std::string name;
        uint64_t frame;
    };
    std::vector<Run> runs;
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Run& run : runs)
            out.push_back(run.name);
        return out;
    }
};

}  // namespace

TEST_F(JavaCallFuncMgrTest, InTheForegroundACallableRunsAtOnce)
{
    push("a");
    ASSERT_EQ(names(), std::vector<std::string>{"a"});
    JavaCallFuncMgr::getInstance()->pushOprate(nullptr);  // ignored, no crash
    EXPECT_EQ(JavaCallFuncMgr::getInstance()->getQueuedCount(), 0u);
}

TEST_F(JavaCallFuncMgrTest, BackgroundCallbacksRunAfterTheReturnInOrderAtPointTwoThenEveryPointOne)
{
    background();
    push("a");
    push("b");
    push("c");
    step(frames(3.0));
    EXPECT_TRUE(runs.empty());

    foreground();
    // Takes back the one that now() adds, leaving the frames completed so far. A callable that
    // runs in the n-th frame from here then has frame - back == n: after 180 frames back is 180,
    // and the next frame records 181.
    const uint64_t back = now() - 1;
    step(frames(1.0));
    ASSERT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    // The first callable waits 0.2 seconds and each later one another 0.1, so the queue is spread
    // over frames and not emptied in one go.
    EXPECT_EQ(runs[0].frame - back, static_cast<uint64_t>(frames(0.2)));
    EXPECT_EQ(runs[1].frame - back, static_cast<uint64_t>(frames(0.3)));
    EXPECT_EQ(runs[2].frame - back, static_cast<uint64_t>(frames(0.4)));
    // The drain stopped itself once the queue was empty.
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled("java_callback_delay",
                                                                              JavaCallFuncMgr::getInstance()));
}

TEST_F(JavaCallFuncMgrTest, ANewCallbackInTheForegroundRunsAheadOfQueuedOnes)
{
    background();
    push("old1");
    push("old2");
    foreground();
    // Runs immediately although older callables are still queued. Order is therefore kept within
    // the queue, but not between queued and new callables.
    push("new");
    step(frames(0.5));
    EXPECT_EQ(names(), (std::vector<std::string>{"new", "old1", "old2"}));
}

TEST_F(JavaCallFuncMgrTest, GoingBackToTheBackgroundStopsTheDrainUntilTheNextReturn)
{
    background();
    push("a");
    push("b");
    push("c");
    foreground();
    // Just long enough for the first callable, so two are left when the app goes away again.
    step(frames(0.2));
    ASSERT_EQ(names(), std::vector<std::string>{"a"});

    background();
    step(frames(2.0));
    EXPECT_EQ(names(), std::vector<std::string>{"a"});
    EXPECT_EQ(JavaCallFuncMgr::getInstance()->getQueuedCount(), 2u);

    foreground();
    const uint64_t back = now() - 1;
    step(frames(0.5));
    ASSERT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    // The second return starts over with the full 0.2 seconds; "b" does not resume with the 0.1
    // that was left when the drain was stopped.
    EXPECT_EQ(runs[1].frame - back, static_cast<uint64_t>(frames(0.2)));
}

TEST_F(JavaCallFuncMgrTest, AForegroundNoticeWithoutABackgroundOneStartsNoTimer)
{
    // There was no background notice before this one, so there is nothing to drain and no timer
    // may be left behind.
    foreground();
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled("java_callback_delay",
                                                                              JavaCallFuncMgr::getInstance()));
    background();
    foreground();
    foreground();  // a second notice while the drain runs changes nothing
    // Even with the drain timer running, a callable pushed in the foreground does not wait for it.
    push("x");
    EXPECT_EQ(names(), std::vector<std::string>{"x"});
}

TEST_F(JavaCallFuncMgrTest, AnAdReportArrivingInTheBackgroundReachesItsSlotAfterTheReturn)
{
    int rewarded = 0;
    UxAdsDelegate::getInstance()->setRewardedCallback([&] { ++rewarded; });
    background();
    // Code 0 is a completed video. Its handler goes through the same queue, so the reward keeps to
    // the 0.2 second wait and is neither lost nor given while the app is in the background.
    JavaNatives::AdsJniHelper_onRewardAdsClosed(0, "");
    step(frames(1.0));
    EXPECT_EQ(rewarded, 0);
    foreground();
    // One frame before the queue's first run, so the single step that follows fixes the exact
    // frame of the reward.
    step(frames(0.2) - 1);
    EXPECT_EQ(rewarded, 0);
    step(1);
    EXPECT_EQ(rewarded, 1);
}
