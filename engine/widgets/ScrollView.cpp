/*
 * Scrolls a container node inside a clipped view by changing the container's position, which is
 * the content offset. The touch handlers turn finger steps into offsets and, on release, leave
 * behind a velocity or a bounce flag. From there update takes over each frame: an animated move
 * runs first, otherwise the glide, and the spring back once the glide has died down. Drags,
 * animations and setContentOffset all go through moveContainerTo, which reports real changes
 * through onScrolled. A new touch or an unanimated setContentOffset stops whatever motion is under
 * way.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTree.h"

namespace engine {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Per-frame factors at 60 Hz, applied as powers of the elapsed frames so the feel does not
// depend on the frame rate.
constexpr float kInertiaDecay = 0.95f;
// Share of the distance to the edge that is left after one frame: from 40 points out, 30 remain
// after one frame and 22.5 after two.
constexpr float kBounceApproach = 0.75f;
constexpr float kStopSpeed = 10.0f;  // points per second

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  return createRef(new ScrollView(), [&](ScrollView* v) {
    return v->initWithViewSize(viewSize, container);
  });
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!Node::init()) return false;
  setViewSize(viewSize);
  setContainer(container != nullptr ? container : Node::create());
  _listener = EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
  return true;
}

// Glide, bounce and animated offsets advance only in update, so without this scheduling a released
// view would stand still.
void ScrollView::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ScrollView::setViewSize(const Size& size) { Node::setContentSize(size); }

// Null and the current container are ignored, so a view that has a container keeps one. The zero
// anchor makes the container's position equal to its bottom-left corner, which the offset bounds
// rely on.
void ScrollView::setContainer(Node* container) {
  if (container == nullptr || container == _container.get()) return;
  if (_container) removeChild(_container.get(), true);
  _container = container;
  _container->setIgnoreAnchorPointForPosition(false);
  _container->setAnchorPoint(Vec2::ZERO);
  _container->setPosition(Vec2::ZERO);
  Node::addChild(_container.get());
}

void ScrollView::setContainerSize(const Size& size) {
  if (_container) _container->setContentSize(size);
}

Size ScrollView::getContainerSize() const { return _container ? _container->getContentSize() : Size::ZERO; }

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2::ZERO; }

// With a view 300 high and content 1000 high the min y is -700, which shows the top. Content 200
// high gives +100, which is above the max of 0; clampOffset handles that case by applying the min
// last.
Vec2 ScrollView::minContainerOffset() const {
  const Size view = getViewSize();
  const Size content = getContainerSize();
  const float sx = _container ? _container->getScaleX() : 1, sy = _container ? _container->getScaleY() : 1;
  return Vec2(view.width - content.width * sx, view.height - content.height * sy);
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2::ZERO; }

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  // Content smaller than the view rests at the min offset: a list shorter than the view
  // stays top-aligned.
  return Vec2(std::max(std::min(offset.x, hi.x), lo.x), std::max(std::min(offset.y, hi.y), lo.y));
}

// The unanimated path cancels animation, glide and bounce first, or the next update would move the
// container away from the requested offset.
void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, 0.15f);
    return;
  }
  _animating = false;
  _velocity = Vec2::ZERO;
  _bouncing = false;
  moveContainerTo(_bounceable ? offset : clampOffset(offset));
}

// A duration of zero or less becomes an immediate move, which also keeps update from dividing by
// zero. The start is the present offset, so a new call during an animation continues from where
// the content is.
void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
  if (duration <= 0) {
    setContentOffset(offset, false);
    return;
  }
  _animating = true;
  _animFrom = getContentOffset();
  _animTo = _bounceable ? offset : clampOffset(offset);
  _animTime = 0;
  _animDuration = duration;
  _velocity = Vec2::ZERO;
}

void ScrollView::moveContainerTo(const Vec2& position, bool notify) {
  if (!_container) return;
  // An unchanged position sends no notification, so callers that need work done regardless must do
  // it themselves, as TableView::reloadData does.
  if (_container->getPosition() == position) return;
  _container->setPosition(position);
  if (notify) onScrolled();
}

void ScrollView::onScrolled() {
  if (_delegate != nullptr) _delegate->scrollViewDidScroll(this);
}

bool ScrollView::isNodeVisible(Node* node) const {
  if (node == nullptr || !_container) return false;
  const Vec2 offset = getContentOffset();
  const Size view = getViewSize();
  // The window is the visible part in container space: offset y -700 with a view 300 high covers y
  // 700 to 1000. A bounding box is in its parent's space, so the test fits direct children of an
  // unscaled container.
  const Rect window(-offset.x, -offset.y, view.width, view.height);
  return window.intersectsRect(node->getBoundingBox());
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  // One finger at a time: while _touchId holds a touch, further ones are refused.
  if (!_touchEnabled || _touchId >= 0 || !isShownOnScreen(this) || _direction == Direction::NONE) return false;
  const Vec2 p = convertTouchToNodeSpace(touch);
  const Size view = getViewSize();
  if (p.x < 0 || p.y < 0 || p.x > view.width || p.y > view.height) return false;
  _touchId = touch->getId();
  _touchStart = p;
  _touchMoved = false;
  _dragging = false;
  // Touching down catches moving content, so glide, bounce and animation all end here.
  _animating = false;
  _bouncing = false;
  _velocity = Vec2::ZERO;
  _lastMoveDelta = Vec2::ZERO;
  _sinceLastMove = 0;
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (touch->getId() != _touchId) return;
  const Vec2 now = convertTouchToNodeSpace(touch);
  const Vec2 total = now - _touchStart;
  if (!_touchMoved) {
    const float along = _direction == Direction::HORIZONTAL ? std::fabs(total.x)
                        : _direction == Direction::VERTICAL ? std::fabs(total.y)
                                                            : std::sqrt(total.x * total.x + total.y * total.y);
    // Travel counts only along the scroll axis, and exactly 5 points is still a tap. The step that
    // crosses the threshold moves the content by its own delta, not by the whole distance since
    // the touch began.
    if (along <= kMoveThreshold) return;
    _touchMoved = true;
    _dragging = true;
  }
  // Both points are in the view's space, not the container's, so moving the container does not
  // feed back into the delta.
  const Vec2 previous = getParent() != nullptr ? convertToNodeSpace(touch->getPreviousLocation()) : now;
  Vec2 delta = now - previous;
  if (_direction == Direction::HORIZONTAL) delta.y = 0;
  if (_direction == Direction::VERTICAL) delta.x = 0;
  Vec2 target = getContentOffset() + delta;
  const Vec2 clamped = clampOffset(target);
  if (_bounceable) {
    // Past the edge the content follows the finger at half speed, so the edge is felt.
    if (target.x != clamped.x) target.x = getContentOffset().x + delta.x / 2;
    if (target.y != clamped.y) target.y = getContentOffset().y + delta.y / 2;
  } else {
    target = clamped;
  }
  moveContainerTo(target);
  // Counting at least one frame keeps several touch events between two updates from giving an
  // endless speed: 10 points with no time elapsed count as 600 points per second.
  const float dt = std::max(_sinceLastMove, kFrame);
  _lastMoveDelta = delta;
  _velocity = Vec2::ZERO;
  _sinceLastMove = 0;
  _releaseVelocity = delta / dt;
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (touch->getId() != _touchId) return;
  _touchId = -1;
  // A finger that rested for 0.1 s or longer before lifting leaves no glide.
  if (_dragging && _inertia && _sinceLastMove < 0.1f) _velocity = _releaseVelocity;
  _dragging = false;
  // Set after a plain tap too, so content caught out of bounds still springs back.
  _bouncing = clampOffset(getContentOffset()) != getContentOffset();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ScrollView::update(float dt) {
  // Counted during a drag as well, since onTouchMoved and onTouchEnded read it to judge the
  // release.
  _sinceLastMove += dt;
  if (_dragging) return;
  const float frames = dt / kFrame;
  if (_animating) {
    _animTime += dt;
    const float t = std::min(1.0f, _animTime / _animDuration);
    // Eases out: at half the time, three quarters of the distance is covered.
    const float eased = 1 - (1 - t) * (1 - t);
    moveContainerTo(_animFrom + (_animTo - _animFrom) * eased);
    if (t >= 1) _animating = false;
    return;
  }
  Vec2 pos = getContentOffset();
  if (_velocity != Vec2::ZERO) {
    pos += _velocity * dt;
    _velocity = _velocity * std::pow(kInertiaDecay, frames);
    const Vec2 clamped = clampOffset(pos);
    if (clamped != pos) {
      if (_bounceable) {
        // Past the edge this halving comes on top of the normal decay, leaving about 0.475 of the
        // speed per frame.
        _velocity = _velocity * std::pow(0.5f, frames);
        _bouncing = true;
      } else {
        pos = clamped;
        _velocity = Vec2::ZERO;
      }
    }
    // Decay alone never reaches zero, and the spring back below waits for exactly zero.
    if (std::sqrt(_velocity.x * _velocity.x + _velocity.y * _velocity.y) < kStopSpeed) _velocity = Vec2::ZERO;
  }
  if (_bouncing && _velocity == Vec2::ZERO) {
    const Vec2 target = clampOffset(pos);
    const Vec2 diff = target - pos;
    // The approach covers a share of what is left and would never arrive, so the last half point
    // is snapped; this also lets isScrolling turn false.
    if (std::fabs(diff.x) < 0.5f && std::fabs(diff.y) < 0.5f) {
      pos = target;
      _bouncing = false;
    } else {
      pos += diff * (1 - std::pow(kBounceApproach, frames));
    }
  }
  moveContainerTo(pos);
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
  if (!isVisible()) return;
  // Without a renderer the children are still visited, just with no clip rectangle.
  if (!_clipping || renderer == nullptr) {
    Node::visit(renderer, parentTransform);
    return;
  }
  const AffineTransform world = AffineTransformConcat(getNodeToParentTransform(), parentTransform);
  const Size view = getViewSize();
  const Rect box = RectApplyAffineTransform(Rect(0, 0, view.width, view.height), world);
  // The pop after the children must match this push, or the clip would stay on for nodes drawn
  // later.
  renderer->pushClipRect(box.getMinX(), box.getMinY(), box.size.width, box.size.height);
  Node::visit(renderer, parentTransform);
  renderer->popClipRect();
}

}  // namespace engine
