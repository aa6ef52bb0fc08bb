#pragma once
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

// An offscreen renderer that rasterizes on the CPU into its own RGBA picture: no display, no
// device, exact and deterministic. Headless runs, screenshots and tests draw with it. Triangles
// are filled by pixel centre with a top-left rule (shared edges are drawn once), textures are
// sampled at the nearest texel, and blending matches the window's (source alpha, or additive).
class SoftRenderer : public Renderer {
 public:
  SoftRenderer(int width, int height);

  int getPixelWidth() const override { return _target.width; }
  int getPixelHeight() const override { return _target.height; }
  void resize(int width, int height);

  void clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) override;
  void drawGeometry(Texture2D* texture, const RenderVertex* vertices, size_t vertexCount, const int* indices,
                    size_t indexCount, BlendMode blend) override;
  void pushLayer() override;
  void popMaskedLayers(float alphaThreshold, bool inverted, const PixelRect& region) override;
  bool readPixels(Image& out) override;
  const Image& getTarget() const { return *_current; }

 protected:
  void forgetTexture(const Texture2D*) override {}
  void applyClip(const PixelRect* rect) override;

 private:
  void drawTriangle(const Image* texture, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                    BlendMode blend);

  Image _target;
  Image* _current = &_target;
  std::vector<Image> _layers;  // pushed layers, innermost last
  PixelRect _clip;
  bool _hasClip = false;
  std::vector<RenderVertex> _scratch;
};

}  // namespace engine
