/*
 * Steps the engine frame by frame and checks on which frames timers, per-frame updates and queued
 * functions run. A timer is identified by a target address and a string key together, and
 * callbacks record what they saw in captured variables. Several tests change the set of timers
 * from inside a callback, in the middle of a tick. The node tests bring in the scene tree, since a
 * node's timers run only while it is in the running scene.
 */
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class SchedulerTest : public EngineTest {
protected:
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
    // Frame numbers (1-based, counted from the first frame after scheduling) on which fn ran.
    std::vector<int> firedFrames;
    // Raised before the step, so a callback running in that step already sees its own frame
    // number.
    int frame = 0;
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            step(1);
        }
    }
    SchedulerFunc recorder() {
        return [this](float) { firedFrames.push_back(frame); };
    }
};

// One row of the timer table: interval and delay are in seconds, and expected lists the frames on
// which the callback fires.
struct TimerCase {
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expected;
};

TEST_F(SchedulerTest, IntervalRepeatAndDelayLandOnTheirFrames) {
    // At 60 frames a second 0.1 s is 6 frames. With a delay of 0.5 s the first call lands on frame
    // 30 and the one repeat on 30 + 6 = 36.
    const TimerCase cases[] = {
        {0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 3, {1, 2, 3}},
        {0.1f, Scheduler::REPEAT_FOREVER, 0.0f, 19, {6, 12, 18}},
        // repeat 2 means three calls in all
        {0.1f, 2, 0.0f, 40, {6, 12, 18}},
        // first call after the delay, then every interval
        {0.1f, 1, 0.5f, 60, {30, 36}},
        // once after a delay
        {0.0f, 0, 0.25f, 30, {15}},
        // the quota tick
        {1.0f, Scheduler::REPEAT_FOREVER, 0.0f, 181, {60, 120, 180}},
        // a timer faster than the frame runs once per frame
        {0.016f, Scheduler::REPEAT_FOREVER, 0.0f, 4, {1, 2, 3, 4}},
    };
    int target = 0;
    for (const auto& c : cases) {
        firedFrames.clear();
        frame = 0;
        scheduler()->schedule(recorder(), &target, c.interval, c.repeat, c.delay, false, "t");
        runFrames(c.frames);
        EXPECT_EQ(firedFrames, c.expected) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        // A timer that repeats forever would otherwise go on firing into the next row's list.
        scheduler()->unschedule("t", &target);
    }
}

TEST_F(SchedulerTest, FastTimerNeverFallsBehindOverALongRun) {
    int target = 0;
    int runs = 0;
    // A frame of 1/60 s is longer than 0.016 s, and over 600 frames the excess adds up to 0.4 s,
    // or 25 intervals. Those must not turn into extra calls: 600 runs are expected, not 625.
    scheduler()->schedule([&](float) { ++runs; }, &target, 0.016f, false, "queue");
    runFrames(600);
    EXPECT_EQ(runs, 600);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfOrAnother) {
    int target = 0;
    int selfRuns = 0;
    int otherRuns = 0;
    scheduler()->schedule(
        [&](float) {
            ++selfRuns;
            scheduler()->unschedule("self", &target);
        },
        &target, 0.0f, false, "self");
    scheduler()->schedule(
        [&](float) {
            // Kills the timer that runs after it in the same tick: that one must not run any more.
            scheduler()->unschedule("victim", &target);
        },
        &target, 0.0f, false, "killer");
    // Registered after the killer, so its turn in the first tick comes after its own removal.
    scheduler()->schedule([&](float) { ++otherRuns; }, &target, 0.0f, false, "victim");
    runFrames(5);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(otherRuns, 0);
    EXPECT_FALSE(scheduler()->isScheduled("self", &target));
    // From the second frame on, the killer unschedules a key that is already gone, and it keeps
    // running.
    EXPECT_TRUE(scheduler()->isScheduled("killer", &target));
}

TEST_F(SchedulerTest, TimersScheduledDuringATickStartNextFrame) {
    int target = 0;
    std::vector<int> order;
    scheduler()->schedule(
        [&](float) {
            order.push_back(frame);
            scheduler()->schedule([&](float) { order.push_back(100 + frame); }, &target, 0.0f, false, "child");
            // A second request for a pending key adds nothing.
            scheduler()->schedule([&](float) { order.push_back(-1); }, &target, 0.0f, false, "parent");
        },
        &target, 0.0f, 0, 0.0f, false, "parent");
    runFrames(3);
    // The parent runs once, on frame 1, and its child logs 100 + 2 and 100 + 3. A 101 would mean
    // that the child ran in the tick that created it, a -1 that the duplicate request was
    // accepted.
    EXPECT_EQ(order, (std::vector<int>{1, 102, 103}));
}

TEST_F(SchedulerTest, UnschedulingAllInsideATickIsSafe) {
    int target = 0;
    int runs = 0;
    for (int i = 0; i < 5; ++i) {
        scheduler()->schedule(
            [&](float) {
                ++runs;
                scheduler()->unscheduleAllForTarget(&target);
            },
            &target, 0.0f, false, "t" + std::to_string(i));
    }
    runFrames(3);
    // Whichever of the five runs first removes the other four and itself.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scheduler()->getTimerCount(), 0u);
}

TEST_F(SchedulerTest, NodeTimersPauseOffSceneAndResumeOnEnter) {
    Scene* scene = runScene();
    RefPtr<Node> node = Node::create();  // kept alive while it is outside the tree
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 0.0f, "tick");
    runFrames(3);
    EXPECT_EQ(runs, 0) << "a node outside the running scene must not tick";
    scene->addChild(node);
    runFrames(3);
    EXPECT_EQ(runs, 3);
    // Passing false keeps the timer, merely paused, so adding the node again continues the count
    // at 3 + 2 = 5.
    node->removeFromParentAndCleanup(false);
    runFrames(3);
    EXPECT_EQ(runs, 3);
    scene->addChild(node);
    runFrames(2);
    EXPECT_EQ(runs, 5);
    // Cleanup stops the timer for good.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    scene->addChild(node);
    runFrames(2);
    EXPECT_EQ(runs, 5);
}

TEST_F(SchedulerTest, UpdateRunsByPriorityAndScheduleOnceFiresOnce) {
    Scene* scene = runScene();
    std::vector<std::string> order;
    struct Updater : Node {
        std::vector<std::string>* log = nullptr;
        std::string tag;
        void update(float) override { log->push_back(tag); }
    };
    auto* late = new Updater();
    late->autorelease();
    late->log = &order;
    late->tag = "late";
    auto* early = new Updater();
    early->autorelease();
    early->log = &order;
    early->tag = "early";
    // The late node goes in first, so insertion order alone would give the wrong result; the lower
    // priority number has to win.
    scene->addChild(late);
    scene->addChild(early);
    late->scheduleUpdateWithPriority(5);
    early->scheduleUpdateWithPriority(-5);
    int once = 0;
    early->scheduleOnce([&](float) { ++once; }, 0.1f, "once");
    runFrames(10);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "early");
    EXPECT_EQ(order[1], "late");
    EXPECT_EQ(once, 1);
    late->unscheduleUpdate();
    order.clear();
    runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early"}));
}

TEST_F(SchedulerTest, MainThreadFunctionsRunAtTheNextUpdate) {
    int ran = 0;
    scheduler()->performFunctionInMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    runFrames(1);
    EXPECT_EQ(ran, 1);
    runFrames(1);
    EXPECT_EQ(ran, 1);
}
