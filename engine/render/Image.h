#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded picture: tightly packed RGBA rows, top row first, not premultiplied.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// PNG or JPEG bytes to RGBA; false (and an untouched image) when the bytes are not a picture.
// Thread-safe: the texture cache's loader thread decodes with it.
bool decodeImage(const uint8_t* bytes, size_t size, Image& out);

// Writes the image as a PNG file; false on failure.
bool savePng(const Image& image, const std::string& path);

}  // namespace engine
