/*
 * Checks where actions have brought a node after a given number of frames. The fixture puts one
 * node on a running scene, and a step is a frame of 1/60 s, so durations turn into frame counts:
 * 0.5 s is 30 frames. Positions halfway are compared with a tolerance or as an inequality, while
 * end values must be met exactly or to float precision. Several tests read the number of running
 * actions to see that finished or stopped actions have left the node.
 */
#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Steps until `done` holds and returns how many frames that took (or -1 after `limit`).
    template <class F>
    int framesUntil(F done, int limit = 1000) {
        // Steps before it checks, so a condition that already holds still takes one frame and
        // returns 1.
        for (int i = 1; i <= limit; ++i) {
            step(1);
            if (done()) return i;
        }
        return -1;
    }
    Scene* scene = nullptr;
    // The scene keeps the node alive, not this pointer. A test that takes the node out of the
    // scene must hold a reference of its own.
    Node* node = nullptr;
};

TEST_F(ActionTest, TenStepSequenceEndsOnItsNominalFrame) {
    // Ten parts of 0.1 s: a second in all, so 60 frames. Odd part lengths make frame times not divide them.
    Vector<FiniteTimeAction*> parts;
    std::vector<int> callFrames;
    int frame = 0;
    for (int i = 0; i < 10; ++i) parts.pushBack(MoveBy::create(0.1f, Vec2(10, 0)));
    // The callback captures the loop counter by reference, so it records the number of the frame
    // being stepped when it runs.
    parts.pushBack(CallFunc::create([&] { callFrames.push_back(frame); }));
    node->runAction(Sequence::create(parts));
    for (frame = 1; frame <= 70 && node->getNumberOfRunningActions() > 0; ++frame) step(1);
    EXPECT_EQ(callFrames, (std::vector<int>{60}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);

    // Uneven lengths (0.07 s each, 0.7 s = 42 frames in all) still add up to the nominal end.
    node->setPosition(0, 0);
    callFrames.clear();
    Vector<FiniteTimeAction*> uneven;
    // Each pair lasts 0.07 s, or 4.2 frames, so parts end between frames and the time left over
    // has to carry into the next part. Rounding every pair up to 5 frames would end at 50 instead
    // of 42.
    for (int i = 0; i < 10; ++i) uneven.pushBack(Sequence::create(DelayTime::create(0.035f), MoveBy::create(0.035f, Vec2(0, 1)), nullptr));
    uneven.pushBack(CallFunc::create([&] { callFrames.push_back(frame); }));
    frame = 0;
    node->runAction(Sequence::create(uneven));
    for (frame = 1; frame <= 60 && node->getNumberOfRunningActions() > 0; ++frame) step(1);
    EXPECT_EQ(callFrames, (std::vector<int>{42}));
    EXPECT_FLOAT_EQ(node->getPositionY(), 10.0f);
}

TEST_F(ActionTest, IntervalActionsReachTheirTargetsExactly) {
    node->setPosition(10, 10);
    node->setOpacity(255);
    node->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(110, -90)), ScaleTo::create(0.25f, 2.0f, 3.0f),
                                  RotateBy::create(0.5f, 450.0f), FadeTo::create(0.5f, 55),
                                  TintTo::create(0.5f, 10, 20, 30), nullptr));
    // 15 frames are 0.25 s: the whole of the scaling but half of the other actions. The move from
    // (10, 10) to (110, -90) is then at (60, -40), and the turn at 225 of 450 degrees.
    step(15);
    EXPECT_TRUE(node->getPosition().equals(Vec2(60, -40), 0.01f)) << node->getPositionX();
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_NEAR(node->getRotation(), 225.0f, 0.01f);
    step(15);
    EXPECT_EQ(node->getPosition(), Vec2(110, -90));
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
    // The rotation is not wrapped into one turn: it stays at 450 and does not become 90.
    EXPECT_FLOAT_EQ(node->getRotation(), 450.0f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RotateToTakesTheShortWayAndByActionsReverse) {
    node->setRotation(350);
    node->runAction(RotateTo::create(0.1f, 10));
    step(3);
    // The short way from 350 to 10 is 20 degrees forward through 360, not 340 back. Half of the 6
    // frames gives 360, and the end may read 370, so the next check compares it modulo 360.
    EXPECT_NEAR(node->getRotation(), 360.0f, 0.01f);
    step(3);
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 10.0f, 0.01f);

    node->setPosition(0, 0);
    auto* move = MoveBy::create(0.1f, Vec2(30, 40));
    // The reversed move goes by (-30, -40), so 12 frames in all bring the node back to its start.
    node->runAction(Sequence::create(move, move->reverse(), nullptr));
    step(6);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    step(6);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, RepeatAndRepeatForeverKeepTheirRhythm) {
    std::vector<int> frames;
    int frame = 0;
    auto tick = [&] { frames.push_back(frame); };
    // A round of 0.25 s takes 15 frames, so three rounds call back on frames 15, 30 and 45.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create(tick), nullptr), 3));
    for (frame = 1; frame <= 60; ++frame) step(1);
    EXPECT_EQ(frames, (std::vector<int>{15, 30, 45}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    frames.clear();
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create(tick), nullptr)));
    // A hundred rounds make small timing errors visible: if each round lost the time beyond its
    // end, the last call would drift away from frame 600.
    for (frame = 1; frame <= 600; ++frame) step(1);
    ASSERT_EQ(frames.size(), 100u) << "a hundred rounds of 6 frames";
    EXPECT_EQ(frames.front(), 6);
    EXPECT_EQ(frames.back(), 600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, InstantActionsAndSender) {
    node->setVisible(false);
    Node* sender = nullptr;
    node->runAction(Sequence::create(Show::create(), Place::create(Vec2(5, 6)),
                                     CallFuncN::create([&](Node* n) { sender = n; }), nullptr));
    // Instant actions take no time, so one frame runs the whole sequence, and the callback
    // receives the node that ran it.
    step(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(sender, node);
    node->runAction(Hide::create());
    step(1);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, RemoveSelfAtTheEndOfASequenceIsSafe) {
    // Removal drops the scene's reference, so this one keeps the node alive for the checks that
    // follow.
    RefPtr<Node> watch = node;
    int after = 0;
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(), CallFunc::create([&] { ++after; }), nullptr));
    // 0.05 s is 3 frames, so the removal falls on the last of these steps.
    step(3);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "cleanup stops the node's actions";
    step(3);
    EXPECT_EQ(after, 0) << "parts after the removal belong to a stopped sequence";
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    std::vector<bool> seen;
    node->runAction(Blink::create(0.4f, 2));  // two blinks of 12 frames
    for (int i = 0; i < 24; ++i) {
        step(1);
        seen.push_back(node->isVisible());
    }
    // Each blink hides the node for its first half and shows it for the second. Index 2 is frame
    // 3, in the first hidden half; index 8 is in the shown half; index 14 is hidden again in the
    // second blink. The last frame must leave the node visible.
    EXPECT_FALSE(seen[2]);
    EXPECT_TRUE(seen[8]);
    EXPECT_FALSE(seen[14]);
    EXPECT_TRUE(seen[23]);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsPauseOffSceneAndStopOnCleanup) {
    // Without this reference the node would be freed when it leaves its parent, and adding it
    // again would use a dead object.
    node->retain();
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    step(10);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3);
    // Passing false keeps the actions, which only pause off the scene. The node stays at 10 for
    // ten frames, then moves on to 20 once it is back. The later removal with cleanup stops them
    // for good.
    node->removeFromParentAndCleanup(false);
    step(10);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3);
    scene->addChild(node);
    step(10);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    auto* a = MoveBy::create(1.0f, Vec2(1, 0));
    a->setTag(4);
    node->runAction(a);
    node->runAction(DelayTime::create(1.0f));
    EXPECT_EQ(node->getActionByTag(4), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(4);
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EasingKeepsTheEndsAndBendsTheMiddle) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers, and easings
        // with different arguments fit in one table.
        ActionInterval* (*make)(ActionInterval*);
        bool aheadAtHalf;
    };
    const Case cases[] = {
        {"EaseIn", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2); }, false},
        {"EaseOut", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2); }, true},
        {"EaseSineOut", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); }, true},
        {"EaseBackOut", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); }, true},
        {"EaseExponentialIn", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialIn::create(a); }, false},
    };
    for (const auto& c : cases) {
        // MoveTo starts from the current position, so the node goes back to 0 before each case.
        node->setPosition(0, 0);
        node->runAction(c.make(MoveTo::create(0.5f, Vec2(100, 0))));
        // Halfway through the 30 frames a move without easing would stand at 50, which is the line
        // between ahead and behind.
        step(15);
        if (c.aheadAtHalf) {
            EXPECT_GT(node->getPositionX(), 50.0f) << c.name;
        } else {
            EXPECT_LT(node->getPositionX(), 50.0f) << c.name;
        }
        step(15);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f) << c.name;
    }
}
