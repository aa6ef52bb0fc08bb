/*
 * Steps the running actions of all nodes once per update and holds the references that keep those
 * actions alive. Entries sit in one vector in the order they were added. Removal has two stages:
 * an entry is first marked dead, which hides it from lookups and further steps, and a sweep later
 * erases it and releases its action. While an update is iterating, the sweep waits for its end, so
 * indexes stay valid whatever a step removes.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (Entry& e : _entries) {
        if (!e.dead) e.action->release();
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // The same action object cannot run twice at once. Dead entries do not count, so an action
    // removed during the current update can be added again before the sweep.
    for (const Entry& e : _entries) {
        if (!e.dead && e.action == action) {
            log("ActionManager: action is already running");
            return;
        }
    }
    action->retain();
    _entries.push_back(Entry{action, target, paused, false});
    action->startWithTarget(target);
}

void ActionManager::markDead(Entry& entry, bool stop) {
    if (entry.dead) return;
    // Set before stop() runs, so a removal of the same entry from inside stop() returns at the
    // check above.
    entry.dead = true;
    _needsSweep = true;
    // Stopping clears the action's target, so a sequence that removed its own node runs no further parts.
    if (stop) {
        entry.action->stop();
    } else {
        entry.action->setTarget(nullptr);
    }
}

void ActionManager::dropTarget(Node* target) {
    for (Entry& e : _entries) {
        if (!e.dead && e.target == target) markDead(e, false);
    }
    if (!_updating && _needsSweep) sweep();
}

void ActionManager::sweep() {
    std::vector<Action*> released;
    // The predicate collects the action of each dead entry while remove_if closes the gaps, and
    // the survivors keep their order. The flag is cleared before the releases, so entries marked
    // dead by a destructor can set it again.
    auto it = std::remove_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        if (!e.dead) return false;
        released.push_back(e.action);
        return true;
    });
    _entries.erase(it, _entries.end());
    _needsSweep = false;
    // Released after the list is consistent: an action's destructor may free nodes that stop actions.
    for (Action* a : released) a->release();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : _entries) {
        if (!e.dead && e.action == action) {
            markDead(e);
            break;
        }
    }
    if (!_updating) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : _entries) {
        if (!e.dead && e.target == target) markDead(e);
    }
    if (!_updating && _needsSweep) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : _entries) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            markDead(e);
            break;
        }
    }
    if (!_updating && _needsSweep) sweep();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    for (Entry& e : _entries) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) markDead(e);
    }
    if (!_updating && _needsSweep) sweep();
}

void ActionManager::removeAllActions() {
    for (Entry& e : _entries) markDead(e);
    if (!_updating) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [&](const Entry& e) { return !e.dead && e.target == target; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::pauseTarget(Node* target) {
    for (Entry& e : _entries) {
        if (e.target == target) e.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry& e : _entries) {
        if (e.target == target) e.paused = false;
    }
}

void ActionManager::update(float dt) {
    _updating = true;
    // Entries added by a step wait for the next frame.
    const size_t count = _entries.size();
    // With three entries at the start, an action added by the first step lands at index 3, and the
    // loop still ends at 2.
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].dead || _entries[i].paused) continue;
        Action* action = _entries[i].action;
        Node* target = _entries[i].target;
        // The step may remove the node from its parent (RemoveSelf); keep both alive until it returns.
        target->retain();
        action->retain();
        action->step(dt);
        // Index again: the step may have appended entries and moved the vector.
        Entry& e = _entries[i];
        if (!e.dead && action->isDone()) markDead(e);
        action->release();
        // This may drop the node's last reference. A dropTarget call from its destruction then
        // only marks entries, because _updating is still set.
        target->release();
    }
    // Cleared before the sweep, so that removals made by destructors during it can sweep at once.
    _updating = false;
    if (_needsSweep) sweep();
}

}  // namespace engine
