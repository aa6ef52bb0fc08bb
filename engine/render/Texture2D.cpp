/*
 * Holds a texture's pixels and raises the version whenever they are set, so that stale copies can
 * be noticed.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image image) {
  return createRef(new Texture2D(), [&](Texture2D* t) { return t->initWithImage(std::move(image)); });
}

// Must happen before the memory goes, since a later texture may get the same address.
Texture2D::~Texture2D() { Renderer::forgetTextureEverywhere(this); }

bool Texture2D::initWithImage(Image image) {
  // Four bytes per pixel: 2x3 needs at least 24.
  if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) return false;
  _image = std::move(image);
  ++_version;
  return true;
}

void Texture2D::updateImage(Image image) {
  _image = std::move(image);
  ++_version;
}

uint8_t Texture2D::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) return 0;
  return _image.at(x, y)[3];
}

}  // namespace engine
