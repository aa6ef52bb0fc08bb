#pragma once
#include "engine/render/Sprite.h"

namespace engine {

// A nine-patch: the corners keep their size, the edges stretch along one axis, the centre along
// both. Cap insets name the stretchable centre of the picture, in its pixels from the top-left;
// Rect::ZERO takes the middle third. Shrunk below its corners, the corners scale down together.
class Scale9Sprite : public Sprite {
 public:
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
  static Scale9Sprite* create(const Rect& capInsets, const std::string& file) { return create(file, capInsets); }
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

  void setCapInsets(const Rect& insets) { _capInsets = insets; }
  const Rect& getCapInsets() const { return _capInsets; }
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }
  Size getOriginalSize() const { return _rect.size; }

  void draw(Renderer* renderer, const AffineTransform& transform) override;

 public:
  Scale9Sprite() = default;

 private:
  Rect _capInsets;
};

}  // namespace engine
