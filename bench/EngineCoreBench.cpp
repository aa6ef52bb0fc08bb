// Cost of the engine's per-frame work: one frame's update of a busy scene, and a broadcast.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
void setUpDirector() {
    Director::destroyInstance();
    Director* director = Director::getInstance();
    director->setBackend(std::make_unique<HeadlessBackend>());
    GLView* view = GLView::createWithRect("bench", Rect(0, 0, 720, 1280));
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    director->setGLView(view);
}
}  // namespace

// 500 nodes in a two-level tree, 200 of them running endless actions (a sequence of moves and fades
// or a rotation), 100 of them with interval timers: what a busy game screen asks of a frame.
static void BM_FrameUpdate500Nodes200Actions100Timers(benchmark::State& state) {
    setUpDirector();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->stepFrame();
    long timerRuns = 0;
    for (int g = 0; g < 20; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 30), 0);
        scene->addChild(group, g % 3);
        for (int i = 0; i < 24; ++i) {
            Node* n = Node::create();
            n->setContentSize(Size(40, 40));
            n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            n->setPosition(static_cast<float>(i * 10), static_cast<float>(i * 50));
            group->addChild(n, i % 4);
        }
    }
    // 20 groups + 480 leaves = 500 nodes.
    int actions = 0;
    int timers = 0;
    for (Node* group : scene->getChildren()) {
        for (Node* n : group->getChildren()) {
            if (actions < 200) {
                if (actions % 2 == 0) {
                    n->runAction(RepeatForever::create(Sequence::create(
                        MoveBy::create(0.5f, Vec2(10, 0)), FadeTo::create(0.25f, 100),
                        MoveBy::create(0.5f, Vec2(-10, 0)), FadeTo::create(0.25f, 255), nullptr)));
                } else {
                    n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
                }
                ++actions;
            } else if (timers < 100) {
                float interval = timers % 2 ? 0.016f : 0.1f;
                n->schedule([&timerRuns](float) { ++timerRuns; }, interval, "tick");
                ++timers;
            }
        }
    }
    director->stepFrame();
    timerRuns = 0;
    for (auto _ : state) {
        director->updateFrame();
    }
    // Timer calls per frame: 50 fast timers every frame plus 50 slow ones every sixth, about 58.
    state.counters["timer_calls"] = benchmark::Counter(static_cast<double>(timerRuns), benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = 500;
    state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    state.counters["timers"] = static_cast<double>(director->getScheduler()->getTimerCount());
    Director::destroyInstance();
}
BENCHMARK(BM_FrameUpdate500Nodes200Actions100Timers)->Unit(benchmark::kMicrosecond);

static void BM_PostTo100Observers(benchmark::State& state) {
    NotificationCenter::destroyInstance();
    NotificationCenter* center = NotificationCenter::getInstance();
    struct Observer : Ref {};
    std::vector<std::unique_ptr<Observer>> targets;
    long calls = 0;
    for (int i = 0; i < 100; ++i) {
        targets.push_back(std::make_unique<Observer>());
        center->addObserver(targets.back().get(), [&calls](Ref*) { ++calls; }, "update_diamond");
        // Observers of other names sit in the same list, as in the game.
        center->addObserver(targets.back().get(), [](Ref*) {}, "notify_language");
    }
    for (auto _ : state) {
        center->postNotification("update_diamond");
    }
    state.counters["calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    NotificationCenter::destroyInstance();
}
BENCHMARK(BM_PostTo100Observers)->Unit(benchmark::kMicrosecond);
