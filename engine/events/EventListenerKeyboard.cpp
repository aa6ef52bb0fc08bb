/*
 * Builds keyboard listeners, new or cloned, already autoreleased: retain or register one to keep
 * it.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = new EventListenerKeyboard();
    // Only the callbacks carry over; enabled flag, node and priority do not.
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    copy->autorelease();
    return copy;
}

}  // namespace engine
