/*
 * A scroll view that passes added children on to its container and offers jumps and scrolls to its
 * edges. The view starts with zero size, so set the view size before the inner size, which is
 * computed from it.
 */
#include "engine/widgets/UIScrollView.h"

#include "engine/base/Create.h"

#include <algorithm>

namespace engine {

UIScrollView* UIScrollView::create() {
  return createRef(new UIScrollView(), [&](UIScrollView* v) {
    if (!v->initWithViewSize(Size::ZERO)) return false;
    v->setDirection(Direction::VERTICAL);
    return true;
  });
}

void UIScrollView::setInnerContainerSize(const Size& size) {
  // Never smaller than the view, and a newly sized container starts top-aligned.
  const Size view = getViewSize();
  // The min offset depends on this size, so it must be set before the offset: in a view 300 high,
  // 1000 gives y -700, while 200 is raised to 300 and gives 0.
  setContainerSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
  setContentOffset(Vec2(0, minContainerOffset().y), false);
}

// Offset y 0 puts the container's bottom edge on the view's; the top is the min offset.
void UIScrollView::jumpToBottom() { setContentOffset(Vec2(getContentOffset().x, 0), false); }
void UIScrollView::jumpToTop() { setContentOffset(Vec2(getContentOffset().x, minContainerOffset().y), false); }
void UIScrollView::jumpToLeft() { setContentOffset(Vec2(0, getContentOffset().y), false); }
void UIScrollView::jumpToRight() { setContentOffset(Vec2(minContainerOffset().x, getContentOffset().y), false); }

// Zero seconds or less jumps at once; the flag is ignored.
void UIScrollView::scrollToBottom(float seconds, bool) {
  setContentOffsetInDuration(Vec2(getContentOffset().x, 0), seconds);
}

void UIScrollView::scrollToTop(float seconds, bool) {
  setContentOffsetInDuration(Vec2(getContentOffset().x, minContainerOffset().y), seconds);
}

void UIScrollView::addChild(Node* child) { addChild(child, child != nullptr ? child->getLocalZOrder() : 0); }

void UIScrollView::addChild(Node* child, int z) {
  if (child == nullptr) return;
  // The container itself must go to the view, as forwarding it would make it its own child.
  if (getContainer() == nullptr || child == getContainer()) {
    ScrollView::addChild(child, z);
    return;
  }
  getContainer()->addChild(child, z);
}

void UIScrollView::addChild(Node* child, int z, int tag) {
  if (getContainer() == nullptr || child == getContainer()) {
    ScrollView::addChild(child, z, tag);
    return;
  }
  getContainer()->addChild(child, z, tag);
}

void UIScrollView::addChild(Node* child, int z, const std::string& name) {
  if (getContainer() == nullptr || child == getContainer()) {
    ScrollView::addChild(child, z, name);
    return;
  }
  getContainer()->addChild(child, z, name);
}

}  // namespace engine
