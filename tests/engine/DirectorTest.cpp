/*
 * Drives the Director frame by frame through the fixture's step() and checks when scene changes,
 * scheduled callbacks and autoreleased objects take effect. TracedScene appends to a string on
 * enter, exit and cleanup, so one comparison proves both which life cycle calls were made and
 * their order. A scene that is run, pushed or replaced waits for the next step(), so the running
 * scene is checked before and after one.
 */
#include "engine/base/Director.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
// Records its life cycle into a shared trace.
class TracedScene : public Scene {
public:
    // The trace pointer must be set before the scene is run, since the hooks write through it
    // unchecked. The scene comes back autoreleased, so the caller has to hand it to the Director
    // or retain it within the same frame.
    static TracedScene* create(std::string* trace, const std::string& name) {
        auto* s = new TracedScene();
        s->init();
        s->_trace = trace;
        s->setName(name);
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        *_trace += getName() + "+ ";
    }
    void onExit() override {
        Scene::onExit();
        *_trace += getName() + "- ";
    }
    void cleanup() override {
        Scene::cleanup();
        *_trace += getName() + "x ";
    }

private:
    std::string* _trace = nullptr;
};
}  // namespace

class DirectorTest : public EngineTest {
protected:
    Director* director() { return Director::getInstance(); }
    std::string trace;
};

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheNextFrame) {
    auto* a = TracedScene::create(&trace, "A");
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    step();
    EXPECT_EQ(director()->getRunningScene(), a);
    auto* b = TracedScene::create(&trace, "B");
    director()->replaceScene(b);
    EXPECT_EQ(director()->getRunningScene(), a);
    step();
    EXPECT_EQ(director()->getRunningScene(), b);
    // The old scene exits and is cleaned up before the new one enters.
    EXPECT_EQ(trace, "A+ A- Ax B+ ");
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    auto* a = TracedScene::create(&trace, "A");
    director()->runWithScene(a);
    step();
    // Created after the frame: an autoreleased object lives until the end of the frame it was made in.
    auto* b = TracedScene::create(&trace, "B");
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "t");
    director()->pushScene(b);
    // The switch precedes the scheduler within a frame: A gets no tick even in the first of these
    // three steps, and after the pop it ticks in both of its two.
    step(3);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(ticks, 0) << "the scene below is paused";
    director()->popScene();
    step(2);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(ticks, 2);
    // There is no "Ax" here: pushing makes A exit without cleanup, so its scheduled callback is
    // still there on return.
    EXPECT_EQ(trace, "A+ A- B+ B- Bx A+ ");
    // A is the last scene, so popping it ends the Director at once, without a step.
    director()->popScene();
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(DirectorTest, ReplacingTheSceneFromATouchHandlerIsSafe) {
    auto* a = TracedScene::create(&trace, "A");
    director()->runWithScene(a);
    step();
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        director()->replaceScene(TracedScene::create(&trace, "B"));
        return true;
    };
    int ended = 0;
    l->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, a);
    tap(10, 10);
    EXPECT_EQ(ended, 1) << "the old scene stays alive and running until the frame ends";
    step();
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");
    EXPECT_EQ(trace, "A+ A- Ax B+ ");
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimeAndStepsNothing) {
    runScene();
    int ticks = 0;
    director()->getRunningScene()->schedule([&](float) { ++ticks; }, "t");
    step(2);
    uint64_t frames = director()->getTotalFrames();
    director()->stopAnimation();
    step(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    director()->startAnimation();
    step(1);
    // One more tick, not six: the five steps made while stopped are not caught up.
    EXPECT_EQ(ticks, 3);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(DirectorTest, AutoreleasedObjectsDieAtTheEndOfTheFrameUnlessRetained) {
    Node* kept = Node::create();
    kept->retain();
    Node::create();
    EXPECT_GE(AutoreleasePool::getInstance()->size(), 2u);
    step();
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    // Creation gave one reference and retain() a second; the pool dropped the first at the end of
    // the frame.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST_F(DirectorTest, VisibleAreaFollowsTheView) {
    EXPECT_EQ(director()->getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(director()->getWinSize(), Size(720, 1280));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
}
