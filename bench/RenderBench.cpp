// Cost of drawing one 720 x 1280 frame headless (the offscreen renderer that screenshots use):
// 40 sprites, 10 labels, a nine-patch and a particle system, the busiest screen the game shows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/SoftRenderer.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/platform/GLView.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Fills an RGBA picture with red rising to the right, green rising with y and constant blue.
// Dividing by w and h keeps the ramps just under 255: the last column of a 96 pixel picture gets
// 95 * 255 / 96 = 252.
Image gradient(int w, int h) {
  Image image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.at(x, y);
      p[0] = static_cast<uint8_t>(x * 255 / w);
      p[1] = static_cast<uint8_t>(y * 255 / h);
      p[2] = 180;
      // Soft round edges, as real pictures have, so blending does real work.
      const int dx = 2 * x - w, dy = 2 * y - h;
      // Doubled coordinates avoid halves. For 96x96 the test is true within 48 pixels of the
      // centre, so the inscribed circle is opaque and the corners are translucent.
      p[3] = dx * dx + dy * dy < w * h ? 255 : 96;
    }
  }
  return image;
}

}  // namespace

// Builds the scene once and times only clearing and drawing it. No frame is stepped inside the
// timed loop, so update work stays out of the result.
static void BM_RenderFrame40Sprites10LabelsNinePatchParticles(benchmark::State& state) {
  // Drops a director left by an earlier benchmark in the same process, so its scene and backend
  // cannot affect this one.
  Director::destroyInstance();
  Director* director = Director::getInstance();
  director->setBackend(std::make_unique<HeadlessBackend>());
  GLView* view = GLView::createWithRect("bench", Rect(0, 0, 720, 1280));
  view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
  director->setGLView(view);
  FileUtils::getInstance()->addSearchPath("/usr/share/fonts/truetype/liberation");

  Scene* scene = Scene::create();
  director->runWithScene(scene);
  director->stepFrame();

  Texture2D* tile = Texture2D::createWithImage(gradient(96, 96));
  Texture2D* panel = Texture2D::createWithImage(gradient(60, 60));
  Texture2D* dot = Texture2D::createWithImage(gradient(16, 16));
  // Eight columns by five rows, from (60, 150) to (655, 950). Rotation, the larger scale and
  // additive blending fall on different indices, so the sprites mix several drawing cases.
  for (int i = 0; i < 40; ++i) {
    Sprite* s = Sprite::createWithTexture(tile);
    s->setPosition(60.0f + static_cast<float>((i % 8) * 85), 150.0f + static_cast<float>((i / 8) * 200));
    s->setRotation(static_cast<float>(i * 9));
    s->setScale(i % 3 == 0 ? 1.3f : 1.0f);
    if (i % 5 == 0) s->setBlendAdditive(true);
    scene->addChild(s);
  }
  for (int i = 0; i < 10; ++i) {
    Label* label = Label::createWithTTF("Score " + std::to_string(1000 * i + 7), "LiberationSans-Regular.ttf", 40);
    label->setPosition(360, 100.0f + static_cast<float>(i) * 110);
    scene->addChild(label);
  }
  // The centre rectangle leaves 20 pixel borders on the 60x60 panel; at 660x572 the middle
  // stretches to 620x532.
  Scale9Sprite* nine = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(panel, Rect(0, 0, 60, 60)),
                                                           Rect(20, 20, 20, 20));
  nine->setPreferredSize(Size(660, 572));
  nine->setPosition(360, 640);
  scene->addChild(nine, -1);
  ParticleConfig config;
  config.maxParticles = 80;
  config.duration = -1;
  // 80 particles a second living one second each balance at 80, which is also the maximum.
  config.emissionRate = 80;
  config.angle = 90;
  config.angleVariance = 180;
  config.speed = 200;
  config.speedVariance = 80;
  config.life = 1;
  config.startSize = 24;
  config.endSize = 6;
  config.additive = true;
  ParticleSystemQuad* particles = ParticleSystemQuad::createWithConfig(config, dot);
  particles->setPosition(360, 640);
  scene->addChild(particles, 5);
  for (int i = 0; i < 90; ++i) director->stepFrame();  // particles at their steady count

  auto renderer = std::make_unique<SoftRenderer>(720, 1280);
  renderer->setDesignView(1, 1, 0, 0);
  for (auto _ : state) {
    // Clearing is part of the measured frame, and it keeps blending from building up on the
    // previous picture.
    renderer->clear(0, 0, 0, 255);
    scene->visit(renderer.get(), AffineTransform::IDENTITY);
    benchmark::ClobberMemory();
  }
  // The count is divided by the iterations to report calls per frame.
  state.counters["draw_calls"] = static_cast<double>(renderer->getDrawCalls()) / static_cast<double>(state.iterations());
  state.counters["particles"] = static_cast<double>(particles->getParticleCount());
  Director::destroyInstance();
}
BENCHMARK(BM_RenderFrame40Sprites10LabelsNinePatchParticles)->Unit(benchmark::kMillisecond);
