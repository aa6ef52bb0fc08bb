#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// The window's renderer, on SDL_Renderer: SDL_RenderGeometry takes arbitrary triangles, so
// rotated and skewed nodes need nothing special. (Headless frames use SoftRenderer instead.)
class SdlRenderer : public Renderer {
 public:
  // Accelerated with vsync where the system offers it, the software renderer otherwise.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
  ~SdlRenderer() override;

  int getPixelWidth() const override;
  int getPixelHeight() const override;
  void clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) override;
  void drawGeometry(Texture2D* texture, const RenderVertex* vertices, size_t vertexCount, const int* indices,
                    size_t indexCount, BlendMode blend) override;
  void pushLayer() override;
  void popMaskedLayers(float alphaThreshold, bool inverted, const PixelRect& region) override;
  bool readPixels(Image& out) override;
  void present() override;

  size_t getCachedDeviceTextureCount() const { return _textures.size(); }

 protected:
  void forgetTexture(const Texture2D* texture) override;
  void applyClip(const PixelRect* rect) override;

 private:
  SdlRenderer() = default;
  SDL_Texture* deviceTexture(Texture2D* texture);
  void setTarget(SDL_Texture* target);

  struct DeviceTexture {
    SDL_Texture* texture = nullptr;
    unsigned version = 0;
  };
  SDL_Renderer* _renderer = nullptr;
  bool _hasClip = false;
  PixelRect _clip;
  std::unordered_map<const Texture2D*, DeviceTexture> _textures;
  std::vector<SDL_Texture*> _layers;      // pushed layers, innermost last
  std::vector<SDL_Texture*> _layerPool;   // spare layers of the current size
  std::vector<RenderVertex> _scratch;
  std::vector<uint8_t> _maskPixels, _contentPixels;
};

}  // namespace engine
