#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Touch;

// Touches one at a time. onTouchBegan returns true to claim the touch: its moves, end or cancel then go
// to the claiming listeners only. A swallowing listener that claims a touch hides it from the listeners
// behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    // Touch ids this listener claimed and has not seen end yet.
    bool hasClaimed(int touchId) const;
    void addClaimed(int touchId);
    void removeClaimed(int touchId);
    void clearClaimed() { _claimed.clear(); }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallowTouches = false;
    std::vector<int> _claimed;
};

}  // namespace engine
