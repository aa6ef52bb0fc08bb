#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Event;
class EventListener;
class EventTouch;
class EventKeyboard;
class Node;

// Delivers touch and key events. Order: fixed priorities below 0 (ascending), then scene-graph
// listeners front-most first (the reverse of drawing order in the running scene), then fixed priorities
// above 0. Listeners may be added or removed from inside a callback: a removed listener gets nothing
// more, an added one takes part from the next event on.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    // The listener is retained. A listener can be registered only once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that place belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    // Switches all delivery off (used while the app is in the background).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchEvent(Event* event);
    size_t getListenerCount() const;
    bool hasListener(const EventListener* listener) const;

private:
    // Refuses (with one log line) a listener already registered or without a callback; otherwise retains
    // it and marks it registered.
    bool acceptListener(EventListener* listener);
    void dispatchTouch(EventTouch* event);
    void dispatchKeyboard(EventKeyboard* event);
    // Registered listeners of one type, in delivery order, each retained for the duration of the dispatch.
    std::vector<EventListener*> orderedListeners(int type);
    bool isDeliverable(const EventListener* listener) const;
    void sweep();

    std::vector<EventListener*> _listeners;
    unsigned _nextOrderOfArrival = 0;
    int _dispatchDepth = 0;
    bool _enabled = true;
};

}  // namespace engine
