/*
 * Makes a node respond to taps and optionally paint a flat background. One touch listener, created
 * during initialisation, drives a pressed flag: the start of a touch sets it, moving too far or
 * leaving the rectangle clears it, and the end runs the click callback only if it survived.
 * Drawing doesn't depend on that flag.
 */
#include "engine/widgets/Layout.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTree.h"

namespace engine {

Layout* Layout::create() {
  return createRef(new Layout(), [&](Layout* l) { return l->init(); });
}

bool Layout::init() {
  if (!Node::init()) return false;
  _listener = EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(false);
  _listener->onTouchBegan = [this](Touch* touch, Event*) {
    if (!_touchEnabled || !isShownOnScreen(this) || !hitTest(touch)) return false;
    _pressed = true;
    return true;
  };
  _listener->onTouchMoved = [this](Touch* touch, Event*) {
    const Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // Distance is measured from the start point, so a drag of (3, 4) gives 5 and keeps the press,
    // while (4, 4) gives about 5.7 and ends it. Moving back doesn't restore it.
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) > kClickMoveLimit || !hitTest(touch)) _pressed = false;
  };
  _listener->onTouchEnded = [this](Touch* touch, Event*) {
    const bool click = _pressed && hitTest(touch);
    // Cleared before the callback, so isHighlighted() is already false while it runs.
    _pressed = false;
    if (click && _onClick) {
      RefPtr<Layout> keep(this);  // the callback may remove this widget
      _onClick(this);
    }
  };
  _listener->onTouchCancelled = [this](Touch*, Event*) { _pressed = false; };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
  return true;
}

void Layout::setSwallowTouches(bool swallow) {
  if (_listener) _listener->setSwallowTouches(swallow);
}

bool Layout::hitTest(Touch* touch) const {
  const Vec2 p = convertTouchToNodeSpace(touch);
  const Size& s = getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform) {
  if (!_hasBackground || renderer == nullptr) return;
  // The product is formed in int before narrowing: 128 and 128 give 16384 / 255 = 64.
  Color4B c(_backgroundColor, static_cast<uint8_t>(_backgroundOpacity * getDisplayedOpacity() / 255));
  RenderVertex quad[4];
  buildQuad(quad, transform, Rect(Vec2::ZERO, getContentSize()), QuadUv(), c);
  renderer->drawQuad(nullptr, quad, BlendMode::Normal);
}

}  // namespace engine
