#pragma once
#include "engine/widgets/ScrollView.h"

namespace engine {

// The widget flavour of the scroll view: its content size is the visible area, children added to
// it go into the inner container, and the inner container's position is what scrolls.
class UIScrollView : public ScrollView {
 public:
  static UIScrollView* create();

  void setContentSize(const Size& size) override { setViewSize(size); }
  void setInnerContainerSize(const Size& size);
  Size getInnerContainerSize() const { return getContainerSize(); }
  Node* getInnerContainer() const { return getContainer(); }
  void setInnerContainerPosition(const Vec2& position) { setContentOffset(position, false); }
  Vec2 getInnerContainerPosition() const { return getContentOffset(); }

  void setBounceEnabled(bool enabled) { setBounceable(enabled); }
  bool isBounceEnabled() const { return isBounceable(); }
  void setInertiaScrollEnabled(bool enabled) { setInertiaEnabled(enabled); }
  bool isInertiaScrollEnabled() const { return isInertiaEnabled(); }
  void setScrollBarEnabled(bool) {}

  // Jumps put the inner container's edge on the view's edge at once; scrolls glide there.
  void jumpToBottom();
  void jumpToTop();
  void jumpToLeft();
  void jumpToRight();
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToTop(float seconds, bool attenuated);

  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;

 protected:
  UIScrollView() = default;
};

}  // namespace engine
