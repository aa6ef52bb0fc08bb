/*
 * Draws children through a mask taken from a stencil node. The stencil is not a child, so
 * entering, exiting and cleanup are passed on to it here by hand, guarded by its running state so
 * that it is not entered or exited twice. visit draws the stencil and the children into separate
 * layers, then has the renderer combine them.
 */
#include "engine/render/ClippingNode.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
  return createRef(new ClippingNode(), [&](ClippingNode* c) {
    if (!c->init()) return false;
    c->setStencil(stencil);
    return true;
  });
}

ClippingNode::~ClippingNode() {
  if (_stencil && _stencil->isRunning()) _stencil->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
  // Setting the same stencil again must not restart it.
  if (_stencil.get() == stencil) return;
  if (_stencil && _stencil->isRunning()) _stencil->onExit();
  _stencil = stencil;
  // The stencil's own actions (a moving mask) run while the clipping node is on stage.
  if (_stencil && isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onExit() {
  if (_stencil && _stencil->isRunning()) _stencil->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (_stencil) _stencil->cleanup();
  Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
  if (!isVisible()) return;
  if (!_stencil || renderer == nullptr) {
    Node::visit(renderer, parentTransform);
    return;
  }
  const AffineTransform world = AffineTransformConcat(getNodeToParentTransform(), parentTransform);
  PixelRect region{0, 0, renderer->getPixelWidth(), renderer->getPixelHeight()};
  // Normally nothing outside the stencil's box can show, so the work is limited to that box.
  // Inverted, the area outside the stencil shows too, so the region stays the full target.
  if (!_inverted) {
    const Rect box = RectApplyAffineTransform(_stencil->getBoundingBox(), world);
    region = renderer->toPixels(box.getMinX(), box.getMinY(), box.size.width, box.size.height);
  }
  // Order matters: the mask layer goes down first and the content layer on top, and
  // popMaskedLayers ends both.
  renderer->pushLayer();
  _stencil->visit(renderer, world);
  renderer->pushLayer();
  // Children go through the ordinary visit, with this node's own transform already applied.
  for (Node* child : getChildren()) child->visit(renderer, world);
  // The default threshold of 1 is turned into 0, so every pixel with some alpha counts; 0.5 is
  // passed on as it is.
  const float threshold = _alphaThreshold >= 1 ? 0 : _alphaThreshold;
  renderer->popMaskedLayers(threshold, _inverted, region);
}

}  // namespace engine
