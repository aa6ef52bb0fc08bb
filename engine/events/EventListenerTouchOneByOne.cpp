/*
 * Creates and copies one-by-one touch listeners and keeps the list of touch ids each has claimed.
 * The dispatcher adds an id when onTouchBegan accepts the touch and removes it when the touch ends
 * or is cancelled.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    // The caller must retain or register the listener before the autorelease pool drains.
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    // Enabled state, claims and registration are not copied, so the clone starts enabled and
    // unregistered and can be added on its own.
    auto* copy = new EventListenerTouchOneByOne();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallowTouches = _swallowTouches;
    copy->autorelease();
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(_claimed.begin(), _claimed.end(), touchId) != _claimed.end();
}

void EventListenerTouchOneByOne::addClaimed(int touchId) {
    // Keeps each id at most once.
    if (!hasClaimed(touchId)) _claimed.push_back(touchId);
}

void EventListenerTouchOneByOne::removeClaimed(int touchId) {
    _claimed.erase(std::remove(_claimed.begin(), _claimed.end(), touchId), _claimed.end());
}

}  // namespace engine
