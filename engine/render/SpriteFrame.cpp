/*
 * Builds autoreleased sprite frames; the short overload forwards to the full one as an upright,
 * untrimmed region.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
  if (texture == nullptr) return nullptr;
  auto* f = new SpriteFrame();
  f->_texture = texture;
  f->_rect = rect;
  f->_rotated = rotated;
  f->_offset = offset;
  // A source size without two positive sides counts as absent: a 40x30 rectangle with 0x0 gets
  // 40x30.
  f->_originalSize = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
  f->autorelease();
  return f;
}

}  // namespace engine
