#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A region of a texture drawn as one picture. Sheets may trim transparent borders (offset and
// original size say where the trimmed region sits in the picture) and may store a region turned
// 90 degrees clockwise to pack tighter (rotated); the rectangle's size is always the upright size.
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize);

  Texture2D* getTexture() const { return _texture.get(); }
  // In texture pixels, origin top-left of the texture.
  const Rect& getRect() const { return _rect; }
  bool isRotated() const { return _rotated; }
  // From the picture's centre to the trimmed region's centre, y up.
  const Vec2& getOffset() const { return _offset; }
  const Size& getOriginalSize() const { return _originalSize; }
  // The name under which the sheet registered it ("" for frames made in code).
  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }

 private:
  SpriteFrame() = default;
  RefPtr<Texture2D> _texture;
  Rect _rect;
  bool _rotated = false;
  Vec2 _offset;
  Size _originalSize;
  std::string _name;
};

}  // namespace engine
