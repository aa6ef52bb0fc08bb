// A window that draws a known picture with the window renderer, for the Xvfb window test: a red
// 100 x 60 sprite at design (200, 300), a green square turned 45 degrees around (500, 900), and a
// clipping node that shows only the left half of a blue 100 x 100 square at (360, 640).
// Design 720 x 1280 in a 360 x 640 window, so design points are halved in window pixels.
// Runs until the window is closed or the process is terminated.

#include <memory>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
Texture2D* solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  Image image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = r;
    image.pixels[i + 1] = g;
    image.pixels[i + 2] = b;
    image.pixels[i + 3] = a;
  }
  // Autoreleased: the sprite that shows it keeps it.
  return Texture2D::createWithImage(image);
}
}  // namespace

int main() {
  Director* director = Director::getInstance();
  GLView* view = GLView::create("probe");
  view->setFrameSize(360, 640);
  view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
  director->setGLView(view);
  std::unique_ptr<SdlBackend> window = SdlBackend::create("Ombrelune probe", 360, 640);
  if (!window) return 1;
  director->setBackend(std::move(window));
  Backend* backend = director->getBackend();

  Scene* scene = Scene::create();
  Sprite* red = Sprite::createWithTexture(solid(100, 60, 255, 0, 0));
  red->setAnchorPoint(Vec2::ZERO);
  red->setPosition(200, 300);
  scene->addChild(red);
  Sprite* green = Sprite::createWithTexture(solid(100, 100, 0, 255, 0));
  green->setPosition(500, 900);
  green->setRotation(45);
  scene->addChild(green);
  Image mask;
  mask.width = 100;
  mask.height = 100;
  mask.pixels.assign(100 * 100 * 4, 255);
  for (int y = 0; y < 100; ++y) {
    for (int x = 50; x < 100; ++x) mask.at(x, y)[3] = 0;
  }
  ClippingNode* clip = ClippingNode::create(Sprite::createWithTexture(Texture2D::createWithImage(mask)));
  clip->setAlphaThreshold(0.05f);
  clip->setPosition(360, 640);
  clip->addChild(Sprite::createWithTexture(solid(100, 100, 0, 0, 255)));
  scene->addChild(clip);
  director->runWithScene(scene);
  while (!backend->shouldQuit() && !director->isEnded()) {
    const int steps = backend->waitForFrame();
    backend->pollEvents();
    for (int i = 0; i < steps; ++i) director->updateFrame();
    director->drawFrame();
  }
  Director::destroyInstance();
  return 0;
}
