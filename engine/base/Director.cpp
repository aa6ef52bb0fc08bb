/*
 * Runs the frame loop: updateFrame applies a queued scene change and advances the scheduler, and
 * drawFrame visits the running scene and drains the autorelease pool. The scene calls change the
 * stack at once but only queue the switch in _nextScene, which holds its own reference until
 * setNextScene hands it to _runningScene. The last scene queued before a frame wins. Teardown runs
 * the exit hooks and drains the pool while the services are still alive.
 */
#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/backend/Backend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

bool Director::hasInstance() { return g_director != nullptr; }

void Director::destroyInstance() {
    if (!g_director) return;
    Director* d = g_director;
    if (d->_runningScene) {
        d->_runningScene->onExitTransitionDidStart();
        d->_runningScene->onExit();
        d->_runningScene->cleanup();
        d->_runningScene->release();
        d->_runningScene = nullptr;
    }
    if (d->_nextScene) {
        d->_nextScene->release();
        d->_nextScene = nullptr;
    }
    for (Scene* s : d->_sceneStack) s->cleanup();
    d->_sceneStack.clear();
    // Objects created this frame may still belong to the pool; their destructors need the registries.
    AutoreleasePool::getInstance()->clear();
    if (d->_glView) {
        d->_glView->release();
        d->_glView = nullptr;
    }
    d->_scheduler->unscheduleAll();
    // Cleared only now, because a getInstance() call from a hook or destructor above would
    // otherwise build a second director.
    g_director = nullptr;
    delete d;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    // Actions move before any game update of the same frame reads positions.
    ActionManager* actions = _actionManager.get();
    _scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false, [actions](float dt) { actions->update(dt); });
}

Director::~Director() {
    // The scheduled callback holds a raw ActionManager pointer, and members die in reverse order,
    // so the scheduler outlives the action manager; its callbacks must go first.
    _scheduler->unscheduleAll();
}

void Director::setGLView(GLView* view) {
    if (view == _glView) return;
    // Retaining first keeps the new view alive if releasing the old one drops another reference to
    // it. Null is allowed, and the size getters then return zero.
    if (view) view->retain();
    if (_glView) _glView->release();
    _glView = view;
}

Size Director::getWinSize() const { return _glView ? _glView->getDesignResolutionSize() : Size::ZERO; }
Size Director::getWinSizeInPixels() const { return _glView ? _glView->getFrameSize() : Size::ZERO; }
Size Director::getVisibleSize() const { return _glView ? _glView->getVisibleSize() : Size::ZERO; }
Vec2 Director::getVisibleOrigin() const { return _glView ? _glView->getVisibleOrigin() : Vec2::ZERO; }

void Director::setBackend(std::unique_ptr<Backend> backend) { _backend = std::move(backend); }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (_runningScene || !_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    _sceneStack.pushBack(scene);
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    // The running scene leaves the stack now but runs until the next frame, where setNextScene
    // finds it gone from the stack and cleans it up. With B running, [A, B] becomes [A, C] after
    // replaceScene(C).
    _sceneStack.replace(_sceneStack.size() - 1, scene);
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene");
        return;
    }
    _sceneStack.pushBack(scene);
    scene->retain();
    // Pushing A and then B in one frame leaves both on the stack but enters only B; A is entered
    // once B is popped.
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    _sceneStack.popBack();
    if (_sceneStack.empty()) {
        end();
        return;
    }
    Scene* top = _sceneStack.back();
    top->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = top;
}

void Director::popToRootScene() {
    while (_sceneStack.size() > 1) _sceneStack.popBack();
    if (_sceneStack.empty()) return;
    Scene* root = _sceneStack.back();
    root->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = root;
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    // Emptied before the hooks run, so a scene they queue stays pending for the next frame.
    _nextScene = nullptr;
    // A push undone by popScene in the same frame queues the running scene again; only the extra
    // reference has to go.
    if (next == _runningScene) {
        next->release();
        return;
    }
    if (_runningScene) {
        Scene* old = _runningScene;
        old->onExitTransitionDidStart();
        old->onExit();
        // A scene that left the stack is finished; one that was pushed over keeps its state for popScene.
        if (!_sceneStack.contains(old)) old->cleanup();
        old->release();
    }
    _runningScene = next;  // takes over the reference held for _nextScene
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
}

void Director::updateFrame() {
    if (!_animating) return;
    if (_nextScene) setNextScene();
    // The step is the fixed interval, not measured time. A paused frame skips it but still counts
    // in _totalFrames.
    if (!_paused) _scheduler->update(static_cast<float>(_animationInterval));
    ++_totalFrames;
}

void Director::drawFrame() {
    if (_animating && _backend && _runningScene) {
        if (Renderer* renderer = _backend->getRenderer()) {
            _backend->beginFrame();
            _runningScene->visit(renderer, AffineTransform::IDENTITY);
            _backend->present();
        }
    }
    // Runs even when nothing was drawn, or autoreleased objects would pile up without a renderer
    // or while stopped.
    AutoreleasePool::getInstance()->clear();
}

void Director::stepFrame() {
    updateFrame();
    drawFrame();
}

}  // namespace engine
