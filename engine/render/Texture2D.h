#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Image.h"

namespace engine {

// A picture in memory. The pixels stay on the CPU side; each renderer keeps its own device
// copy, made on first use and refreshed when the version changes.
class Texture2D : public Ref {
 public:
  // Autoreleased; null when the image is empty.
  static Texture2D* createWithImage(Image image);
  Texture2D() = default;
  ~Texture2D() override;

  bool initWithImage(Image image);
  // Replaces the pixels (a label re-rendering its text, for instance).
  void updateImage(Image image);

  int getPixelsWide() const { return _image.width; }
  int getPixelsHigh() const { return _image.height; }
  Size getContentSize() const { return Size(static_cast<float>(_image.width), static_cast<float>(_image.height)); }
  const Image& getImage() const { return _image; }
  unsigned getVersion() const { return _version; }

  // The file the texture came from ("" for generated ones); the cache key.
  const std::string& getPath() const { return _path; }
  void setPath(const std::string& path) { _path = path; }

  // Alpha 0..255 at a pixel, 0 outside the picture.
  uint8_t alphaAt(int x, int y) const;

 private:
  Image _image;
  unsigned _version = 1;
  std::string _path;
};

}  // namespace engine
