/*
 * Converts between encoded image bytes and tightly packed RGBA pixels with SDL_image: decoding
 * goes from bytes to a loaded surface, an RGBA surface and then an Image, while PNG saving wraps
 * the existing pixels in a surface without copying them.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "engine/render/Image.h"

namespace engine {

namespace {
void initImageLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}
}  // namespace

bool decodeImage(const uint8_t* bytes, size_t size, Image& out) {
  // SDL_RWFromConstMem takes an int length, so larger sizes are refused before the cast. On
  // failure, here or below, out keeps its old value.
  if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
  initImageLibrary();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (rw == nullptr) return false;
  // The 1 makes SDL_image close rw, also when loading fails.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (loaded == nullptr) return false;
  // RGBA32 is byte order R, G, B, A on every host, which is what Image promises.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return false;
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may exceed width * 4, while Image
    // has no padding.
    std::memcpy(image.pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  out = std::move(image);
  return true;
}

bool savePng(const Image& image, const std::string& path) {
  if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) return false;
  initImageLibrary();
  // The surface borrows image.pixels, so freeing it leaves the pixels alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
