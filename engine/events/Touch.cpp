/*
 * Creates autoreleased touches and tracks each finger's start, previous and current position.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& designLocation) {
    Touch* touch = new Touch();
    touch->setTouchInfo(id, designLocation);
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(int id, const Vec2& designLocation) {
    _id = id;
    _location = _previousLocation = _startLocation = designLocation;
}

void Touch::moveTo(const Vec2& designLocation) {
    // Saved before _location is overwritten, or getDelta() would return zero for every move.
    _previousLocation = _location;
    _location = designLocation;
}

}  // namespace engine
