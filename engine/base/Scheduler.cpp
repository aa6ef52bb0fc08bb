/*
 * Drives timed and per-frame callbacks from one update call per frame. A tick first runs the
 * functions queued by other threads, then the update callbacks in priority order, then the timers,
 * and last sweeps out what was removed. Callbacks may change both lists while they run, so removal
 * only sets a dead flag and additions go to the end marked fresh. Only the queue of functions has
 * a mutex; everything else belongs to the thread that calls update.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of 1/60 in float; a timer due "at 0.5 s" must fire on frame 30, not 31.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
    SchedulerFunc callback;
    // Only compared, not dereferenced. The pointer does not keep the target alive, so entries
    // whose callback uses it must be unscheduled before it is destroyed.
    void* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    unsigned repeat = REPEAT_FOREVER;
    unsigned timesExecuted = 0;
    // Scaled seconds since scheduling while the delay is pending, afterwards the progress through
    // the current interval.
    double elapsed = 0;
    bool waitingForDelay = false;
    bool paused = false;
    bool dead = false;
    // Entries scheduled during a tick join from the next frame on.
    bool fresh = false;
};

struct Scheduler::UpdateEntry {
    SchedulerFunc callback;
    void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool dead = false;
    bool fresh = false;
};

Scheduler::Scheduler() = default;
// Defined here, where Timer and UpdateEntry are complete, because unique_ptr needs the full type
// to delete them.
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& t : _timers) {
        if (!t->dead && t->target == target && t->key == key) return t.get();
    }
    return nullptr;
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) return;
    // On this path the callback, repeat, delay and paused arguments are ignored; the pending timer
    // keeps its own.
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    // Without a delay the first call comes after one full interval, not at once.
    timer->waitingForDelay = delay > 0;
    timer->repeat = repeat;
    timer->paused = paused;
    timer->fresh = _updating;
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = findTimer(key, target)) {
        // findTimer skips dead entries, so the same key can be scheduled again right away, even
        // before the sweep frees this one.
        t->dead = true;
        _needsSweep = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback) {
    if (!target || !callback) return;
    for (auto& u : _updates) {
        if (!u->dead && u->target == target) {
            // Rescheduling keeps the first registration, as a second update per target makes no sense.
            return;
        }
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = callback;
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    entry->fresh = _updating;
    // Keep the list ordered by priority; equal priorities keep their registration order.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    if (_updating) {
        // Inserting would shift indices under the running loop; the sweep after the tick re-sorts.
        _updates.push_back(std::move(entry));
        // Asks for the sweep because of its sort, even if nothing has died.
        _needsSweep = true;
    } else {
        _updates.insert(pos, std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& u : _updates) {
        if (!u->dead && u->target == target) {
            u->dead = true;
            _needsSweep = true;
        }
    }
}

bool Scheduler::hasUpdate(const void* target) const {
    for (const auto& u : _updates) {
        if (!u->dead && u->target == target) return true;
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : _timers) {
        if (t->target == target && !t->dead) {
            t->dead = true;
            _needsSweep = true;
        }
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers) t->dead = true;
    for (auto& u : _updates) u->dead = true;
    _needsSweep = true;
    // During a tick the sweep must wait, as it would destroy the callback that is running.
    if (!_updating) sweep();
}

// Touches existing entries only; one scheduled later for this target starts with the paused flag
// passed to it.
void Scheduler::pauseTarget(void* target) {
    for (auto& t : _timers) {
        if (t->target == target) t->paused = true;
    }
    for (auto& u : _updates) {
        if (u->target == target) u->paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    for (auto& t : _timers) {
        if (t->target == target) t->paused = false;
    }
    for (auto& u : _updates) {
        if (u->target == target) u->paused = false;
    }
}

// The first live timer answers for the target, then its update entry; a target with no entries
// counts as not paused.
bool Scheduler::isTargetPaused(const void* target) const {
    for (const auto& t : _timers) {
        if (!t->dead && t->target == target) return t->paused;
    }
    for (const auto& u : _updates) {
        if (!u->dead && u->target == target) return u->paused;
    }
    return false;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    _mainThreadFunctions.push_back(std::move(function));
}

// Dead timers can stay in the list until the next sweep, so the list's size would count too many.
size_t Scheduler::getTimerCount() const {
    size_t n = 0;
    for (const auto& t : _timers) {
        if (!t->dead) ++n;
    }
    return n;
}

void Scheduler::sweep() {
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->dead; }),
                  _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& u) { return u->dead; }),
                   _updates.end());
    // Stable, so equal priorities keep their registration order: a 0 appended behind 0 and 5 moves
    // between them.
    std::stable_sort(_updates.begin(), _updates.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
    _needsSweep = false;
}

void Scheduler::update(float rawDt) {
    {
        std::vector<std::function<void()>> functions;
        {
            std::lock_guard<std::mutex> lock(_mainThreadMutex);
            // Swapping the queue out lets the functions run without the lock. One that queues
            // another function does not deadlock, and the new one waits for the next update.
            functions.swap(_mainThreadFunctions);
        }
        // _updating is still false here, so whatever these functions schedule is not fresh and
        // already takes part in this tick.
        for (auto& f : functions) f();
    }

    // Read once per tick: a callback that changes the time scale affects the next frame.
    const float dt = rawDt * _timeScale;
    _updating = true;
    for (auto& u : _updates) u->fresh = false;
    for (auto& t : _timers) t->fresh = false;

    // Index loops: callbacks may append entries, which would invalidate iterators.
    for (size_t i = 0; i < _updates.size(); ++i) {
        // The entry lives on the heap behind a unique_ptr, so this pointer stays valid when a
        // callback makes the vector grow.
        UpdateEntry* u = _updates[i].get();
        if (u->dead || u->paused || u->fresh) continue;
        u->callback(dt);
    }

    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i].get();
        // A paused timer gathers no time, so it resumes with the wait it had left.
        if (t->dead || t->paused || t->fresh) continue;
        t->elapsed += dt;
        if (t->waitingForDelay) {
            if (t->elapsed + kTimeEpsilon < t->delay) continue;
            t->waitingForDelay = false;
            double sinceScheduled = t->elapsed;
            // With a delay of 1.0 and frames of 0.4, the call comes at 1.2 and 0.2 already counts
            // towards the first interval.
            t->elapsed -= t->delay;
            // The delay's own overshoot carries into the interval count, so later runs stay on time.
            ++t->timesExecuted;
            // Safe to call in place: unscheduling only marks the entry, it is freed after the tick.
            t->callback(static_cast<float>(sinceScheduled));
        } else {
            if (t->elapsed + kTimeEpsilon < t->interval) continue;
            double sinceLast = t->elapsed;
            // Keeps the overshoot: an interval of 0.5 reached at 0.6 leaves 0.1 for the next
            // round.
            t->elapsed -= t->interval;
            // A timer faster than the frame runs once per frame instead of piling up a backlog.
            if (t->elapsed + kTimeEpsilon >= t->interval) t->elapsed = 0;
            // The epsilon can let a timer fire slightly early, which leaves a tiny negative rest.
            if (t->elapsed < 0) t->elapsed = 0;
            ++t->timesExecuted;
            t->callback(static_cast<float>(sinceLast));
        }
        // The callback may have unscheduled it or rescheduled it with a new repeat count.
        if (!t->dead && t->repeat != REPEAT_FOREVER && t->timesExecuted > t->repeat) {
            // With repeat 2 the third call raises timesExecuted to 3 and ends the timer; with
            // repeat 0 the first call does.
            t->dead = true;
            _needsSweep = true;
        }
    }
    _updating = false;
    if (_needsSweep) sweep();
}

}  // namespace engine
