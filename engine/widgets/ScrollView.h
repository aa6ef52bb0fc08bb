#pragma once
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

class ScrollView;
class Touch;
class Event;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* view) {}
  virtual void scrollViewDidZoom(ScrollView* view) {}
};

// A clipped window (the view size, which is also the node's content size) onto a larger container
// that the finger drags. The content offset is the container's position in the view: (0, 0) shows
// the container's bottom-left corner; scrolling down a tall list makes the offset's y larger.
// Released, the container glides on (inertia) and springs back inside its bounds (bounce).
class ScrollView : public Node {
 public:
  enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

  void setViewSize(const Size& size);
  Size getViewSize() const { return getContentSize(); }
  Node* getContainer() const { return _container.get(); }
  void setContainer(Node* container);
  // The scrolled content's size (the container's content size).
  void setContainerSize(const Size& size);
  Size getContainerSize() const;

  void setDirection(Direction d) { _direction = d; }
  Direction getDirection() const { return _direction; }
  void setBounceable(bool bounce) { _bounceable = bounce; }
  bool isBounceable() const { return _bounceable; }
  void setInertiaEnabled(bool inertia) { _inertia = inertia; }
  bool isInertiaEnabled() const { return _inertia; }
  void setClippingToBounds(bool clip) { _clipping = clip; }
  bool isClippingToBounds() const { return _clipping; }
  void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
  bool isTouchEnabled() const { return _touchEnabled; }
  void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
  ScrollViewDelegate* getDelegate() const { return _delegate; }

  // Moves the container; without bounce the offset is kept within bounds. Animated moves glide
  // there over the given time (0.15 s when not given).
  virtual void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float duration);
  Vec2 getContentOffset() const;
  // The offsets at which the container's top-right (min) and bottom-left (max) edges meet the view's.
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  // True while a finger drags the content (after it moved past the start threshold).
  bool isDragging() const { return _dragging; }
  bool isTouchMoved() const { return _touchMoved; }
  // Still moving on its own (inertia, bounce or an animated offset).
  bool isScrolling() const { return _velocity != Vec2::ZERO || _animating || _bouncing; }
  bool isNodeVisible(Node* node) const;

  void update(float dt) override;
  void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
  void onEnter() override;

  // The touch handlers; exposed so that a wrapping widget can forward touches.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

  // Distance a touch must move before the view scrolls (and a tap on a cell is no longer a tap).
  static constexpr float kMoveThreshold = 5.0f;

 protected:
  ScrollView() = default;
  ~ScrollView() override;
  virtual void onScrolled();
  void moveContainerTo(const Vec2& position, bool notify = true);
  Vec2 clampOffset(const Vec2& offset) const;

  RefPtr<Node> _container;
  RefPtr<EventListenerTouchOneByOne> _listener;
  ScrollViewDelegate* _delegate = nullptr;
  Direction _direction = Direction::BOTH;
  bool _bounceable = true;
  bool _inertia = true;
  bool _clipping = true;
  bool _touchEnabled = true;
  bool _dragging = false;
  bool _touchMoved = false;
  bool _bouncing = false;
  bool _animating = false;
  int _touchId = -1;
  Vec2 _touchStart;
  Vec2 _velocity;            // points per second
  Vec2 _lastMoveDelta;
  Vec2 _releaseVelocity;     // speed of the last drag step, kept for the release
  float _sinceLastMove = 0;  // seconds since the last drag step, for the release speed
  Vec2 _animFrom, _animTo;
  float _animTime = 0, _animDuration = 0;
};

}  // namespace engine
