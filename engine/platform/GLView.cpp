/*
 * Maps between frame pixels and design points, and turns finger input into touch events. The frame
 * size and the design size both feed updateDesignResolution, which derives the scales and the
 * viewport that the conversions rely on. Input in pixels passes from handleTouch through
 * convertScreenToDesign to handleTouchInDesign, which keeps the table of fingers that are down and
 * dispatches an event for each phase it accepts.
 */
#include "engine/platform/GLView.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

namespace engine {

namespace {
GLContextAttrs g_contextAttrs;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

GLView* GLView::create(const std::string& viewName) {
    return createWithRect(viewName, Rect(0, 0, 360, 640));
}

// The design size starts equal to the frame, so for a positive size one point is one pixel until
// another resolution is set. The rect's origin is not used.
GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
    GLView* view = new GLView();
    view->_viewName = viewName;
    view->setFrameSize(rect.size.width, rect.size.height);
    view->setDesignResolutionSize(rect.size.width, rect.size.height, ResolutionPolicy::SHOW_ALL);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    if (_designResolutionSize.width > 0 && _designResolutionSize.height > 0) updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive is ignored and the previous one stays, which keeps zero out of
    // the divisions in updateDesignResolution.
    if (width <= 0 || height <= 0) return;
    _designResolutionSize = Size(width, height);
    _policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Without a usable frame the scales fall back to 1, because the screen conversions divide by
    // them.
    if (_frameSize.width <= 0 || _frameSize.height <= 0) {
        _scaleX = _scaleY = 1.0f;
        _viewPortRect = Rect(0, 0, _designResolutionSize.width, _designResolutionSize.height);
        return;
    }
    _scaleX = _frameSize.width / _designResolutionSize.width;
    _scaleY = _frameSize.height / _designResolutionSize.height;
    // For a 1080x1920 frame and a 360x480 design the ratios are 3 and 4. SHOW_ALL takes 3, giving
    // a 1080x1440 viewport at (0, 240); NO_BORDER takes 4, giving 1440x1920 at (-180, 0).
    if (_policy == ResolutionPolicy::SHOW_ALL) {
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
    } else if (_policy == ResolutionPolicy::NO_BORDER) {
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
    }
    float w = _designResolutionSize.width * _scaleX;
    float h = _designResolutionSize.height * _scaleY;
    _viewPortRect = Rect((_frameSize.width - w) / 2, (_frameSize.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER && _scaleX > 0) {
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    }
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER && _scaleX > 0) {
        Size visible = getVisibleSize();
        // With a 360-point design width of which 270 points are visible, the visible part starts
        // at x = 45.
        return Vec2((_designResolutionSize.width - visible.width) / 2, (_designResolutionSize.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

Vec2 GLView::convertScreenToDesign(const Vec2& pixel) const {
    // Flip y first, since the viewport is measured from the bottom of the frame.
    float yUp = _frameSize.height - pixel.y;
    return Vec2((pixel.x - _viewPortRect.origin.x) / _scaleX, (yUp - _viewPortRect.origin.y) / _scaleY);
}

Vec2 GLView::convertDesignToScreen(const Vec2& point) const {
    float x = point.x * _scaleX + _viewPortRect.origin.x;
    float yUp = point.y * _scaleY + _viewPortRect.origin.y;
    return Vec2(x, _frameSize.height - yUp);
}

void GLView::handleTouch(EventTouch::EventCode phase, int id, float pixelX, float pixelY) {
    handleTouchInDesign(phase, id, convertScreenToDesign(Vec2(pixelX, pixelY)));
}

void GLView::handleTouchInDesign(EventTouch::EventCode phase, int id, const Vec2& point) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto found = _touches.find(id);
    if (phase == EventTouch::EventCode::BEGAN) {
        if (found != _touches.end()) {
            // A second "down" for a finger that never went up: end the old touch for whoever holds it.
            RefPtr<Touch> stale = found->second;
            // Erased before dispatch, so listeners already see the table without it; the local
            // reference keeps the touch alive for the event.
            _touches.erase(found);
            EventTouch cancel(EventTouch::EventCode::CANCELLED, stale.get());
            dispatcher->dispatchEvent(&cancel);
        }
        Touch* touch = Touch::create(id, point);
        _touches[id] = touch;
        EventTouch event(phase, touch);
        dispatcher->dispatchEvent(&event);
        return;
    }
    // Moves or ends of a finger we never saw go down mean nothing.
    if (found == _touches.end()) return;
    RefPtr<Touch> touch = found->second;
    touch->moveTo(point);
    // Ended and cancelled touches leave the table before their listeners run; the reference above
    // keeps the object valid until then.
    if (phase != EventTouch::EventCode::MOVED) _touches.erase(id);
    EventTouch event(phase, touch.get());
    dispatcher->dispatchEvent(&event);
}

void GLView::cancelAllTouches() {
    std::map<int, RefPtr<Touch>> touches;
    // Emptying the member first means a listener that sends new input cannot change the map this
    // loop walks.
    touches.swap(_touches);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (auto& [id, touch] : touches) {
        EventTouch event(EventTouch::EventCode::CANCELLED, touch.get());
        dispatcher->dispatchEvent(&event);
    }
}

}  // namespace engine
