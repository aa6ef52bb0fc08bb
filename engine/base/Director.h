#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Types.h"
#include "engine/base/Vector.h"

namespace engine {

class ActionManager;
class Backend;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;

// Owns the frame loop, the scene stack and the engine's shared services. One frame (stepFrame) is:
// the pending scene change, then the scheduler (actions and timers) by one animation interval,
// then drawing when the backend has a renderer, then the autorelease pool is drained.
class Director {
public:
    static Director* getInstance();
    static bool hasInstance();
    // Tears everything down (scenes, timers, actions, listeners) and forgets the instance; the next
    // getInstance() builds a fresh one. For tests and the end of the program.
    static void destroyInstance();

    // Scene changes are queued and take effect at the start of the next frame, so that a touch or timer
    // callback can replace the scene it runs in.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the program.
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return _runningScene; }
    bool isSceneChangePending() const { return _nextScene != nullptr; }
    size_t getSceneStackSize() const { return _sceneStack.size(); }

    GLView* getGLView() const { return _glView; }
    // Retained.
    void setGLView(GLView* view);
    // The design resolution (what the game lays out against).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // Owned. The Director renders only when the backend provides a renderer.
    void setBackend(std::unique_ptr<Backend> backend);
    Backend* getBackend() const { return _backend.get(); }

    double getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(double interval) { _animationInterval = interval; }
    // While stopped, frames do nothing: no timers, actions or drawing (the app is in the background).
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Pauses timers and actions but keeps drawing and input.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    // Asks the program to finish; the main loop and the driver stop after the current frame.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    // One frame of getAnimationInterval() seconds: update then draw.
    void stepFrame();
    // The two halves of stepFrame, for loops that catch up several updates before one draw.
    void updateFrame();
    void drawFrame();
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Seconds of game time stepped so far (frames times the interval).
    double getElapsedTime() const { return static_cast<double>(_totalFrames) * _animationInterval; }

private:
    Director();
    ~Director();
    void setNextScene();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Backend> _backend;
    GLView* _glView = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    Vector<Scene*> _sceneStack;
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    bool _paused = false;
    bool _displayStats = false;
    bool _ended = false;
    bool _popEndsProgram = false;
    uint64_t _totalFrames = 0;
};

}  // namespace engine
