#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {
template <typename Init>
Scale9Sprite* make(const Rect& insets, Init init) {
  return createRef(new Scale9Sprite(), [&](Scale9Sprite* s) {
    if (!init(s)) return false;
    s->setCapInsets(insets);
    return true;
  });
}
}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  return make(capInsets, [&](Scale9Sprite* s) { return s->initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  return make(capInsets, [&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  return make(capInsets, [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame); });
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
  if (!_texture || renderer == nullptr) return;
  const float W = _rect.size.width, H = _rect.size.height;
  const Size size = getContentSize();
  if (W <= 0 || H <= 0 || size.width <= 0 || size.height <= 0) return;
  const Color4B color = displayedColor4B(this);
  if (color.a == 0) return;

  Rect centre = _capInsets;
  if (centre.size.width <= 0 || centre.size.height <= 0) centre = Rect(W / 3, H / 3, W / 3, H / 3);
  float left = std::clamp(centre.getMinX(), 0.0f, W);
  float right = std::clamp(W - centre.getMaxX(), 0.0f, W - left);
  float top = std::clamp(centre.getMinY(), 0.0f, H);
  float bottom = std::clamp(H - centre.getMaxY(), 0.0f, H - top);

  // Source columns and rows in pixels of the upright picture (y up); whole numbers stay exact.
  const float sx[4] = {0, left, W - right, W};
  const float sy[4] = {0, bottom, H - top, H};
  // Stretched cells sample from the centre of their first texel to the centre of their last, so
  // smooth filtering never blends in the neighbouring cell's colour.
  auto from = [](const float* s, int i) { return i == 1 && s[2] - s[1] > 1 ? s[1] + 0.5f : s[i]; };
  auto to = [](const float* s, int i) { return i == 1 && s[2] - s[1] > 1 ? s[2] - 0.5f : s[i + 1]; };
  float dl = left, dr = right, db = bottom, dt = top;
  if (dl + dr > size.width) {
    const float k = size.width / (dl + dr);
    dl *= k;
    dr *= k;
  }
  if (db + dt > size.height) {
    const float k = size.height / (db + dt);
    db *= k;
    dt *= k;
  }
  const float dx[4] = {0, dl, size.width - dr, size.width};
  const float dy[4] = {0, db, size.height - dt, size.height};

  const float tw = static_cast<float>(_texture->getPixelsWide());
  const float th = static_cast<float>(_texture->getPixelsHigh());
  // Centre first, then edges, corners last: a rasterizer that rounds a stretched cell one pixel
  // long then spills into the hidden centre, never into a corner.
  static const int kCells[9][2] = {{1, 1}, {0, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 0}, {2, 0}, {0, 2}, {2, 2}};
  for (const auto& cell : kCells) {
    const int col = cell[0], row = cell[1];
    {
      if (dx[col + 1] - dx[col] <= 0 || dy[row + 1] - dy[row] <= 0) continue;
      const QuadUv uv =
          pictureRegionUv(tw, th, _rect, _rotated, from(sx, col), from(sy, row), to(sx, col), to(sy, row));
      RenderVertex q[4];
      buildQuad(q, transform, Rect(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]), uv, color);
      // One quad per cell: upright rectangles then take the renderer's exact copy path, and
      // neighbouring cells never fight over their shared edge.
      renderer->drawQuad(_texture.get(), q, _blend);
    }
  }
}

}  // namespace engine
