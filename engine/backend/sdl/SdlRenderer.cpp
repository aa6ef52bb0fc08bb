/*
 * Draws triangles, clips and alpha-masked layers into a window through SDL_Renderer. drawGeometry
 * converts vertices to pixels and takes its texture from a cache that uploads an image again when
 * its version changes. Masking needs a fixed order: pushLayer, draw the mask, pushLayer, draw the
 * content, then popMaskedLayers, which filters the content on the CPU and blends it onto the
 * target below. The clip is remembered in _clip and _hasClip, since clears and target changes have
 * to put it back.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  if (window == nullptr) return nullptr;
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE);
  // If this fails too, r is destroyed with a null _renderer, which the destructor allows for.
  if (r->_renderer == nullptr) r->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (r->_renderer == nullptr) {
    log("SdlRenderer: no renderer for the window: %s", SDL_GetError());
    return nullptr;
  }
  return r;
}

SdlRenderer::~SdlRenderer() {
  // Textures go before the renderer because SDL_DestroyRenderer frees the textures that belong to
  // it, and destroying them afterwards would touch freed memory.
  for (auto& entry : _textures) SDL_DestroyTexture(entry.second.texture);
  for (SDL_Texture* t : _layers) SDL_DestroyTexture(t);
  for (SDL_Texture* t : _layerPool) SDL_DestroyTexture(t);
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
}

int SdlRenderer::getPixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return w;
}

int SdlRenderer::getPixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return h;
}

void SdlRenderer::clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // A clear covers the whole target, whatever scissor a node left behind.
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, r, g, b, a);
  SDL_RenderClear(_renderer);
  if (_hasClip) applyClip(&_clip);
}

// Returns the cached texture while its version matches. After a change, a texture of the same size
// is refilled in place; a different size, say 64x64 to 128x64, forces a new one. Null tells
// drawGeometry to skip the draw.
SDL_Texture* SdlRenderer::deviceTexture(Texture2D* texture) {
  const Image& image = texture->getImage();
  if (image.empty()) return nullptr;
  DeviceTexture& slot = _textures[texture];
  if (slot.texture != nullptr && slot.version == texture->getVersion()) return slot.texture;
  if (slot.texture != nullptr) {
    int w = 0, h = 0;
    SDL_QueryTexture(slot.texture, nullptr, nullptr, &w, &h);
    if (w != image.width || h != image.height) {
      SDL_DestroyTexture(slot.texture);
      slot.texture = nullptr;
    }
  }
  if (slot.texture == nullptr) {
    slot.texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (slot.texture == nullptr) {
      log("SdlRenderer: no device texture %dx%d: %s", image.width, image.height, SDL_GetError());
      // Dropping the entry keeps null textures out of the cache, and the next draw tries again.
      _textures.erase(texture);
      return nullptr;
    }
    SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(slot.texture, nullptr, image.pixels.data(), image.width * 4);
  slot.version = texture->getVersion();
  return slot.texture;
}

// The cache is keyed by address, so a stale entry could match a new Texture2D created at the same
// address with the same version.
void SdlRenderer::forgetTexture(const Texture2D* texture) {
  auto it = _textures.find(texture);
  if (it == _textures.end()) return;
  SDL_DestroyTexture(it->second.texture);
  _textures.erase(it);
}

void SdlRenderer::drawGeometry(Texture2D* texture, const RenderVertex* vertices, size_t vertexCount,
                               const int* indices, size_t indexCount, BlendMode blend) {
  if (vertices == nullptr || vertexCount == 0) return;
  SDL_Texture* device = nullptr;
  if (texture != nullptr) {
    device = deviceTexture(texture);
    if (device == nullptr) return;
  }
  // The conversion works on a copy because the caller's vertices are const; _scratch keeps its
  // capacity between draws.
  _scratch.assign(vertices, vertices + vertexCount);
  for (RenderVertex& v : _scratch) toPixel(v.x, v.y, v.x, v.y);
  const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (device != nullptr) {
    SDL_SetTextureBlendMode(device, mode);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, mode);
  }
  const int stride = static_cast<int>(sizeof(RenderVertex));
  // Without indices SDL takes the vertices three at a time as triangles; the final 4 is the byte
  // size of an int index.
  SDL_RenderGeometryRaw(_renderer, device, &_scratch[0].x, stride, reinterpret_cast<const SDL_Color*>(&_scratch[0].r),
                        stride, &_scratch[0].u, stride, static_cast<int>(vertexCount), indices,
                        indices != nullptr ? static_cast<int>(indexCount) : 0, indices != nullptr ? 4 : 0);
  ++_drawCalls;
}

void SdlRenderer::applyClip(const PixelRect* rect) {
  _hasClip = rect != nullptr;
  if (rect == nullptr) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  _clip = *rect;
  // SDL reads an empty clip rectangle as "no clipping"; one pixel outside the target clips all.
  SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderer::setTarget(SDL_Texture* target) {
  SDL_SetRenderTarget(_renderer, target);
  // SDL resets the clip when the target changes; a scissor from an outer scroll view must hold.
  if (_hasClip) applyClip(&_clip);
}

void SdlRenderer::pushLayer() {
  const int w = getPixelWidth(), h = getPixelHeight();
  SDL_Texture* layer = nullptr;
  // Spares whose size no longer matches, as after a window resize, are destroyed until one fits or
  // the pool is empty.
  while (!_layerPool.empty() && layer == nullptr) {
    layer = _layerPool.back();
    _layerPool.pop_back();
    int lw = 0, lh = 0;
    SDL_QueryTexture(layer, nullptr, nullptr, &lw, &lh);
    if (lw != w || lh != h) {
      SDL_DestroyTexture(layer);
      layer = nullptr;
    }
  }
  if (layer == nullptr) {
    layer = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (layer == nullptr) {
      log("SdlRenderer: no layer texture: %s", SDL_GetError());
      // Keep the stack balanced: drawing then goes to the current target unmasked.
      _layers.push_back(nullptr);
      return;
    }
  }
  _layers.push_back(layer);
  setTarget(layer);
  const bool hadClip = _hasClip;
  // A reused layer still holds old pixels, so the whole of it is cleared to transparent with the
  // clip lifted. This direct SDL call leaves _hasClip and _clip untouched, so the scissor can be
  // put back afterwards.
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  if (hadClip) applyClip(&_clip);
}

void SdlRenderer::popMaskedLayers(float alphaThreshold, bool inverted, const PixelRect& region) {
  if (_layers.size() < 2) return;
  SDL_Texture* content = _layers.back();
  _layers.pop_back();
  SDL_Texture* mask = _layers.back();
  _layers.pop_back();
  SDL_Texture* below = _layers.empty() ? nullptr : _layers.back();

  const int w = getPixelWidth(), h = getPixelHeight();
  // Clamping keeps the read inside the target: with x = -10 and w = 100 on a wide enough target,
  // x0 is 0 and x1 is 90, so 90 columns are read.
  const int x0 = std::max(0, region.x), y0 = std::max(0, region.y);
  const int x1 = std::min(w, region.x + region.w), y1 = std::min(h, region.y + region.h);
  if (content != nullptr && mask != nullptr && x1 > x0 && y1 > y0) {
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    const size_t bytes = static_cast<size_t>(r.w) * r.h * 4;
    _maskPixels.resize(bytes);
    _contentPixels.resize(bytes);
    // These switches bypass setTarget because nothing is drawn until setTarget(below) restores the
    // clip.
    SDL_SetRenderTarget(_renderer, mask);
    SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_RGBA32, _maskPixels.data(), r.w * 4);
    SDL_SetRenderTarget(_renderer, content);
    SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_RGBA32, _contentPixels.data(), r.w * 4);
    // A threshold of 0.5 gives 127: mask alpha 128 passes and 127 does not, and inverted swaps the
    // two.
    const int threshold = static_cast<int>(alphaThreshold * 255.0f);
    for (size_t i = 0; i < bytes; i += 4) {
      const bool pass = inverted ? _maskPixels[i + 3] <= threshold : _maskPixels[i + 3] > threshold;
      uint8_t* px = &_contentPixels[i];
      if (!pass) {
        px[3] = 0;
        continue;
      }
      // Blending onto a transparent layer leaves colour multiplied by alpha; undo that so the
      // ordinary blend onto the target below does not darken soft edges twice.
      const int a = px[3];
      if (a > 0 && a < 255) {
        // White at alpha 128 is stored as 128, and 128 * 255 / 128 gives 255 back. The min stops a
        // rounded colour above its alpha from overflowing the byte.
        for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(std::min(255, px[c] * 255 / a));
      }
    }
    SDL_Texture* upload = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, r.w, r.h);
    setTarget(below);
    if (upload != nullptr) {
      SDL_UpdateTexture(upload, nullptr, _contentPixels.data(), r.w * 4);
      SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(_renderer, upload, nullptr, &r);
      SDL_DestroyTexture(upload);
    }
  } else {
    setTarget(below);
  }
  // Layers return to the pool for the next pushLayer; a null one stands for a failed creation and
  // is dropped.
  if (content != nullptr) _layerPool.push_back(content);
  if (mask != nullptr) _layerPool.push_back(mask);
}

// Reads the current target. Call it before present(), after which SDL leaves the back buffer
// undefined. out changes only on success.
bool SdlRenderer::readPixels(Image& out) {
  const int w = getPixelWidth(), h = getPixelHeight();
  if (w <= 0 || h <= 0) return false;
  Image image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) != 0) {
    log("SdlRenderer: cannot read pixels: %s", SDL_GetError());
    return false;
  }
  out = std::move(image);
  return true;
}

void SdlRenderer::present() { SDL_RenderPresent(_renderer); }

}  // namespace engine
