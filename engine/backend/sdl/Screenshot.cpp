/*
 * Draws node trees in memory and can store the running scene as a PNG. Saving goes through
 * captureRunningScene(), which passes the scene to renderNodeToImage(); a failure at one stage
 * returns false to the next. Captures share one software renderer, resized when the frame size
 * changes and cleared before each drawing.
 */
#include "engine/backend/sdl/Screenshot.h"

#include <cmath>
#include <memory>

#include "engine/render/SoftRenderer.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Returned by reference so that the first capture can fill the empty pointer; later ones reuse the
// same renderer.
std::unique_ptr<SoftRenderer>& offscreen() {
  static std::unique_ptr<SoftRenderer> renderer;
  return renderer;
}
}  // namespace

bool renderNodeToImage(Node* root, Image& out) {
  if (root == nullptr) return false;
  Director* director = Director::getInstance();
  GLView* view = director->getGLView();
  Size frame = view != nullptr ? view->getFrameSize() : Size::ZERO;
  // A view that has no size yet also falls back to the design size.
  if (frame.width <= 0 || frame.height <= 0) frame = director->getWinSize();
  const int w = static_cast<int>(std::lround(frame.width)), h = static_cast<int>(std::lround(frame.height));
  if (w <= 0 || h <= 0) {
    log("screenshot: nothing to draw into (%dx%d)", w, h);
    return false;
  }
  auto& r = offscreen();
  if (!r) r = std::make_unique<SoftRenderer>(w, h);
  if (r->getPixelWidth() != w || r->getPixelHeight() != h) r->resize(w, h);
  r->clear(0, 0, 0, 255);
  if (view != nullptr && view->getScaleX() > 0) {
    const Rect vp = view->getViewPortRect();
    r->setDesignView(view->getScaleX(), view->getScaleY(), vp.origin.x, vp.origin.y);
  } else {
    // Set explicitly, since the shared renderer may have been given another scale by an earlier
    // capture.
    r->setDesignView(1, 1, 0, 0);
  }
  root->visit(r.get(), AffineTransform::IDENTITY);
  return r->readPixels(out);
}

bool captureRunningScene(Image& out) {
  Scene* scene = Director::getInstance()->getRunningScene();
  if (scene == nullptr) {
    log("screenshot: no running scene");
    return false;
  }
  return renderNodeToImage(scene, out);
}

bool saveScreenshot(const std::string& path) {
  Image image;
  if (!captureRunningScene(image)) return false;
  if (!savePng(image, path)) {
    log("screenshot: cannot write '%s'", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
