#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where the stencil node's pixels are more opaque than the alpha
// threshold (or only where they are not, when inverted). The stencil is drawn with the clipping
// node's transform but is not one of its children. A threshold of 1 counts every drawn pixel.
class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return _stencil.get(); }
  void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
  float getAlphaThreshold() const { return _alphaThreshold; }
  void setInverted(bool inverted) { _inverted = inverted; }
  bool isInverted() const { return _inverted; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

 protected:
  ClippingNode() = default;
  ~ClippingNode() override;

 private:
  RefPtr<Node> _stencil;
  float _alphaThreshold = 1;
  bool _inverted = false;
};

}  // namespace engine
