#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// One finger. Locations are in design points, origin bottom-left.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& designLocation);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Starts a fresh touch at this point (start, previous and current all equal).
    void setTouchInfo(int id, const Vec2& designLocation);
    // Moves the touch on; the old location becomes the previous one.
    void moveTo(const Vec2& designLocation);

private:
    Touch() = default;
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
