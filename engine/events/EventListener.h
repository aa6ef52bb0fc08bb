#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Event;
class Node;

// Base of touch and keyboard listeners. A listener belongs either to a node (scene-graph priority:
// front-most node first, only while the node is running) or has a fixed priority (negative before the
// scene graph, positive after it).
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    // A disabled listener receives nothing but stays registered.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    // Bookkeeping owned by the EventDispatcher.
    bool isRegistered() const { return _registered; }
    void setRegistered(bool registered) { _registered = registered; }
    bool isPaused() const { return _paused; }
    void setPaused(bool paused) { _paused = paused; }
    Node* getAssociatedNode() const { return _node; }
    void setAssociatedNode(Node* node) { _node = node; }
    int getFixedPriority() const { return _fixedPriority; }
    void setFixedPriority(int priority) { _fixedPriority = priority; }
    unsigned getOrderOfArrival() const { return _orderOfArrival; }
    void setOrderOfArrival(unsigned order) { _orderOfArrival = order; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned _orderOfArrival = 0;
};

}  // namespace engine
