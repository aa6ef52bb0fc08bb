#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {
template <typename Init>
Scale9Sprite* make(const Rect& insets, Init init) {
  auto* s = new Scale9Sprite();
  if (!init(s)) {
    delete s;
    return nullptr;
  }
  s->setCapInsets(insets);
  s->autorelease();
  return s;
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

  // Source fractions of the upright picture (y up) and target positions, per column and row.
  const float sx[4] = {0, left / W, (W - right) / W, 1};
  const float sy[4] = {0, bottom / H, (H - top) / H, 1};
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
  RenderVertex vertices[36];
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (dx[col + 1] - dx[col] <= 0 || dy[row + 1] - dy[row] <= 0) continue;
      const QuadUv uv = subRegionUv(tw, th, _rect, _rotated, sx[col], sy[row], sx[col + 1], sy[row + 1]);
      RenderVertex q[4];
      buildQuad(q, transform, Rect(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]), uv, color);
      const int order[6] = {0, 1, 2, 2, 1, 3};
      for (int k : order) vertices[n++] = q[k];
    }
  }
  renderer->drawGeometry(_texture.get(), vertices, static_cast<size_t>(n), nullptr, 0, _blend);
}

}  // namespace engine
