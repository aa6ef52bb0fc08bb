#pragma once
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;
class Event;

// A plain widget container that can be tapped: the click callback runs when a touch that began
// on it ends on it without having moved past the scroll threshold. It does not swallow touches,
// so a scroll view around it still scrolls.
class Layout : public Node {
 public:
  using ClickCallback = std::function<void(Ref*)>;

  static Layout* create();
  bool init() override;

  void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
  bool isTouchEnabled() const { return _touchEnabled; }
  void addClickEventListener(const ClickCallback& callback) { _onClick = callback; }
  void setSwallowTouches(bool swallow);
  bool isHighlighted() const { return _pressed; }
  void setBackGroundColor(const Color3B& color) { _backgroundColor = color; _hasBackground = true; }
  void setBackGroundColorOpacity(uint8_t opacity) { _backgroundOpacity = opacity; }

  void draw(Renderer* renderer, const AffineTransform& transform) override;

  static constexpr float kClickMoveLimit = 5.0f;

 protected:
  Layout() = default;
  bool hitTest(Touch* touch) const;

 private:
  RefPtr<EventListenerTouchOneByOne> _listener;
  ClickCallback _onClick;
  bool _touchEnabled = false;
  bool _pressed = false;
  bool _hasBackground = false;
  Color3B _backgroundColor;
  uint8_t _backgroundOpacity = 255;
};

}  // namespace engine
