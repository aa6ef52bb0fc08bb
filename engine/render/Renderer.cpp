#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Renderers and textures live on the main thread only, so the registry needs no lock.
// Never destroyed: renderers and textures held by other statics unregister during exit too.
std::vector<Renderer*>& liveRenderers() {
  static auto* renderers = new std::vector<Renderer*>();
  return *renderers;
}
}  // namespace

Renderer::Renderer() { liveRenderers().push_back(this); }

Renderer::~Renderer() {
  auto& all = liveRenderers();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Renderer::forgetTextureEverywhere(const Texture2D* texture) {
  for (Renderer* r : liveRenderers()) r->forgetTexture(texture);
}

void Renderer::setDesignView(float scaleX, float scaleY, float offsetX, float offsetY) {
  _scaleX = scaleX;
  _scaleY = scaleY;
  _offsetX = offsetX;
  _offsetY = offsetY;
}

void Renderer::fitDesignSize(float designWidth, float designHeight) {
  if (designWidth <= 0 || designHeight <= 0) return;
  const float pw = static_cast<float>(getPixelWidth());
  const float ph = static_cast<float>(getPixelHeight());
  const float scale = std::min(pw / designWidth, ph / designHeight);
  setDesignView(scale, scale, (pw - designWidth * scale) / 2, (ph - designHeight * scale) / 2);
}

PixelRect Renderer::toPixels(float x, float y, float w, float h) const {
  float x0, y0, x1, y1;
  toPixel(x, y, x0, y0);
  toPixel(x + w, y + h, x1, y1);
  const float left = std::min(x0, x1), right = std::max(x0, x1);
  const float top = std::min(y0, y1), bottom = std::max(y0, y1);
  PixelRect r;
  r.x = static_cast<int>(std::floor(left));
  r.y = static_cast<int>(std::floor(top));
  r.w = static_cast<int>(std::ceil(right)) - r.x;
  r.h = static_cast<int>(std::ceil(bottom)) - r.y;
  return r;
}

void Renderer::drawQuad(Texture2D* texture, const RenderVertex quad[4], BlendMode blend) {
  static const int kStraight[6] = {0, 1, 2, 2, 1, 3};
  static const int kTurned[6] = {0, 1, 3, 0, 3, 2};
  // SDL takes two triangles that form an upright rectangle as a plain picture copy, which can
  // flip but not turn a picture; a region stored turned (u runs up the quad) is split along the
  // other diagonal so it is drawn as real triangles.
  const bool turned = quad[0].u == quad[1].u && quad[0].v != quad[1].v;
  drawGeometry(texture, quad, 4, turned ? kTurned : kStraight, 6, blend);
}

void Renderer::pushClipRect(float x, float y, float width, float height) {
  PixelRect r = toPixels(x, y, width, height);
  if (!_clips.empty()) {
    const PixelRect& o = _clips.back();
    const int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    const int x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
    r = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  _clips.push_back(r);
  applyClip(&_clips.back());
}

void Renderer::popClipRect() {
  if (_clips.empty()) return;
  _clips.pop_back();
  applyClip(_clips.empty() ? nullptr : &_clips.back());
}

}  // namespace engine
