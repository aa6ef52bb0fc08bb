#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;
struct Image;

enum class BlendMode : uint8_t { Normal, Additive };

// One corner of a textured triangle: position in design points (origin bottom-left),
// texture coordinates in 0..1 and a colour that modulates the texture.
struct RenderVertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A rectangle in target pixels, origin top-left.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The drawing seam: nodes turn themselves into textured triangles and the backend puts them
// on a window or an offscreen surface. Every coordinate a node hands in is in design points;
// the view mapping set by the backend turns them into pixels.
class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  virtual int getPixelWidth() const = 0;
  virtual int getPixelHeight() const = 0;

  // pixelX = offsetX + x * scaleX, pixelY = height - (offsetY + y * scaleY).
  void setDesignView(float scaleX, float scaleY, float offsetX, float offsetY);
  // Show-all fit of a design area into the whole target, centred.
  void fitDesignSize(float designWidth, float designHeight);
  float getViewScaleX() const { return _scaleX; }
  float getViewScaleY() const { return _scaleY; }
  float getViewOffsetX() const { return _offsetX; }
  float getViewOffsetY() const { return _offsetY; }
  PixelRect toPixels(float x, float y, float w, float h) const;

  virtual void clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) = 0;
  // texture may be null for flat colour; indices may be null for a plain triangle list.
  virtual void drawGeometry(Texture2D* texture, const RenderVertex* vertices, size_t vertexCount,
                            const int* indices, size_t indexCount, BlendMode blend) = 0;
  // Two triangles from the four corners bottom-left, bottom-right, top-left, top-right.
  void drawQuad(Texture2D* texture, const RenderVertex quad[4], BlendMode blend);

  // Scissor in design points; nested clips intersect.
  void pushClipRect(float x, float y, float width, float height);
  void popClipRect();

  // Masked drawing: pushLayer() twice (first the mask, then the content), then
  // popMaskedLayers() composes the content where the mask's alpha passes the threshold
  // (or fails it when inverted) onto what was there before. region limits the work.
  virtual void pushLayer() = 0;
  virtual void popMaskedLayers(float alphaThreshold, bool inverted, const PixelRect& region) = 0;

  // Copies the current target as tightly packed RGBA rows, top row first.
  virtual bool readPixels(Image& out) = 0;
  virtual void present() {}

  // Number of drawGeometry calls since the last resetStats(); lets tests see what was drawn.
  size_t getDrawCalls() const { return _drawCalls; }
  void resetStats() { _drawCalls = 0; }

  // A texture about to die tells every live renderer to drop its device copy.
  static void forgetTextureEverywhere(const Texture2D* texture);

 protected:
  virtual void forgetTexture(const Texture2D* texture) = 0;
  virtual void applyClip(const PixelRect* rect) = 0;
  void toPixel(float x, float y, float& px, float& py) const {
    px = _offsetX + x * _scaleX;
    py = static_cast<float>(getPixelHeight()) - (_offsetY + y * _scaleY);
  }
  size_t _drawCalls = 0;

 private:
  float _scaleX = 1, _scaleY = 1, _offsetX = 0, _offsetY = 0;
  std::vector<PixelRect> _clips;
};

}  // namespace engine
