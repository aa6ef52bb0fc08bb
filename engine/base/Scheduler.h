#pragma once

#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float)>;

// Timers and per-frame update callbacks, keyed by an opaque target pointer (a node, or any singleton).
// Callbacks may schedule, unschedule (themselves included) or pause anything while the scheduler ticks:
// removed entries are only marked and swept after the tick, new entries start ticking on the next frame.
class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();

    // Runs callback every `interval` seconds (0 = every frame), first after `delay`, then `repeat` more
    // times (so repeat + 1 calls in all; REPEAT_FOREVER never stops). The callback receives the time since
    // its previous call. Scheduling a (target, key) that is already pending only updates its interval:
    // it neither adds a second timer nor restarts the count.
    void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One callback per target, called every frame with the frame time; lower priority runs first.
    void scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback);
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate(static_cast<void*>(target), priority, paused, [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(void* target);
    bool hasUpdate(const void* target) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every dt handed to callbacks (1 = real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Thread-safe: queues a function that runs on the engine thread at the start of the next update.
    void performFunctionInMainThread(std::function<void()> function);

    // Advances every timer and update callback by dt seconds.
    void update(float dt);

    size_t getTimerCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    Timer* findTimer(const std::string& key, const void* target) const;
    void sweep();

    std::vector<std::unique_ptr<Timer>> _timers;
    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    bool _updating = false;
    bool _needsSweep = false;
    float _timeScale = 1.0f;
    std::mutex _mainThreadMutex;
    std::vector<std::function<void()>> _mainThreadFunctions;
};

}  // namespace engine
