/*
 * Broadcasts named notifications to registered observers through one lazily created shared
 * instance. Removal only marks an observer dead, and sweep() deletes the marked ones once no post
 * is running, so callbacks may add or remove observers freely. The _posting counter tracks nested
 * posts and decides when that cleanup may happen.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace engine {

namespace {
NotificationCenter* g_center = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (!g_center) g_center = new NotificationCenter();
    return g_center;
}

void NotificationCenter::destroyInstance() {
    if (!g_center) return;
    for (Observer* o : g_center->_observers) delete o;
    delete g_center;
    g_center = nullptr;
}

// A live entry with the same target, name and sender makes the call a no-op, even if the callback
// differs. Dead entries do not count, so a target removed during a post can be added again at
// once.
void NotificationCenter::addObserver(Ref* target, const Callback& callback, const std::string& name, Ref* sender) {
    if (!callback) return;
    for (const Observer* o : _observers) {
        if (!o->dead && o->target == target && o->name == name && o->sender == sender) return;
    }
    _observers.push_back(new Observer{target, callback, name, sender, false});
}

// Removes the target's observers of this name whatever their sender.
void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer* o : _observers) {
        if (!o->dead && o->target == target && o->name == name) {
            o->dead = true;
            _needsSweep = true;
        }
    }
    if (_posting == 0) sweep();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (Observer* o : _observers) {
        if (!o->dead && o->target == target) {
            o->dead = true;
            _needsSweep = true;
            ++removed;
        }
    }
    if (_posting == 0) sweep();
    return removed;
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(_observers.begin(), _observers.end(),
                       [&](const Observer* o) { return !o->dead && o->target == target && o->name == name; });
}

size_t NotificationCenter::getObserverCount() const {
    return static_cast<size_t>(
        std::count_if(_observers.begin(), _observers.end(), [](const Observer* o) { return !o->dead; }));
}

void NotificationCenter::sweep() {
    if (!_needsSweep) return;
    auto it = std::remove_if(_observers.begin(), _observers.end(), [](Observer* o) {
        if (!o->dead) return false;
        delete o;
        return true;
    });
    _observers.erase(it, _observers.end());
    _needsSweep = false;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++_posting;
    // Observers appended by a callback sit past `count` and wait for the next post. Entries are only
    // marked while posting, so the pointers stay valid through nested posts too.
    const size_t count = _observers.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexed access is needed because a callback may add an observer and reallocate the
        // vector, which would invalidate iterators.
        Observer* o = _observers[i];
        // Checking `dead` here makes a removal take effect within the running post.
        if (o->dead || o->name != name) continue;
        // An observer with a null sender accepts any object; otherwise the posted object must be
        // the same pointer.
        if (o->sender && o->sender != object) continue;
        o->callback(object);
    }
    // If a callback posts again, _posting goes from 1 to 2 and back to 1, so only the outermost
    // post sweeps.
    if (--_posting == 0) sweep();
}

}  // namespace engine
