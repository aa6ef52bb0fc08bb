/*
 * Runs particle systems, picture-by-picture animations and bone animations a step at a time, then
 * checks their state and, for particles, the drawn pixels. Each test first writes the pictures and
 * data files it needs, because the create calls read them. It then adds the object to a running
 * scene, since step() is what moves it on. A step is a sixtieth of a second, so times in the data
 * turn directly into step counts.
 */
#include <gtest/gtest.h>

#include "engine/render/Animation.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/media/MediaTest.h"

using namespace engine;
using mediatest::solidImage;

namespace {
// Builds a particle file whose angle, speed and lifespan have zero variance, so the outcome can be
// worked out by hand. The text in extra goes in just before the dictionary closes and must be
// whole key and value pairs.
std::string particlePlist(const std::string& extra) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
<key>maxParticles</key><real>40</real>
<key>duration</key><real>0.5</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>0</real>
<key>speed</key><real>100</real><key>speedVariance</key><real>0</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>
<key>particleLifespan</key><real>1.0</real><key>particleLifespanVariance</key><real>0</real>
<key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>2</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real><key>startColorBlue</key><real>0</real>
<key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real><key>finishColorBlue</key><real>1</real>
<key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>dot.png</string>)" +
         extra + "</dict></plist>";
}
}  // namespace

TEST_F(MediaTest, ParticleFileReadsTheCommonKeysAndEmitsOverTime) {
  writePng("particle/dot.png", solidImage(4, 4, Color4B(255, 255, 255, 255)));
  writeFile("particle/fly.plist", particlePlist(""));
  Scene* scene = runScene();
  ParticleSystemQuad* p = ParticleSystemQuad::create("particle/fly.plist");
  ASSERT_NE(p, nullptr);
  const ParticleConfig& c = p->getConfig();
  EXPECT_EQ(c.maxParticles, 40);
  EXPECT_FLOAT_EQ(c.duration, 0.5f);
  // The file holds no rate: 40 particles divided by a life of 1 second gives 40 per second.
  EXPECT_FLOAT_EQ(c.emissionRate, 40.0f) << "max particles over their life";
  EXPECT_FLOAT_EQ(c.gravity.y, -50);
  EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
  EXPECT_FLOAT_EQ(c.endColor.a, 0);
  EXPECT_TRUE(p->isBlendAdditive());
  ASSERT_NE(p->getTexture(), nullptr) << "texture found next to the particle file";
  p->setPosition(360, 640);
  scene->addChild(p);
  step(30);  // 0.5 s at 40 per second
  // 0.5 s at 40 per second gives 20 particles. None has died yet, as each lives a full second. The
  // margin of 2 covers rounding at the first and last step.
  EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 20, 2);
  EXPECT_FALSE(p->isActive()) << "a 0.5 s emitter stops";
  // Red stays at 1 from start to finish in the file, so the red channel finds particles of any age
  // until they fade.
  const Rect lit = boundsOf(frame(), [](const uint8_t* px) { return px[0] > 60; });
  // The oldest particle has risen about 100 * 0.5 - 50 * 0.5 * 0.5 / 2 = 43.75 units, so 20 leaves
  // room for faded edges.
  EXPECT_GT(lit.size.height, 20) << "particles flew upward";
  // The emitter stands at 640 and a new particle is 8 across, so the lowest ink should be near
  // 636.
  EXPECT_GE(lit.getMinY(), 630);
}

TEST_F(MediaTest, FinishedParticleSystemRemovesItselfWhenAsked) {
  writePng("particle/dot.png", solidImage(4, 4, Color4B(255, 255, 255, 255)));
  writeFile("particle/burst.plist", particlePlist(""));
  Scene* scene = runScene();
  ParticleSystemQuad* kept = ParticleSystemQuad::create("particle/burst.plist");
  ParticleSystemQuad* removed = ParticleSystemQuad::create("particle/burst.plist");
  // Only one of two otherwise equal systems asks for removal, so the other shows what happens by
  // default.
  removed->setAutoRemoveOnFinish(true);
  scene->addChild(kept);
  scene->addChild(removed);
  step(60);
  // After 1 s emission is long over, but a particle born at 0.5 s lives until 1.5 s. Removal has
  // to wait for the last particle, not for the end of emission.
  EXPECT_EQ(scene->getChildrenCount(), 2u) << "particles still alive";
  step(60);  // 0.5 s of emission plus 1 s of life, with margin
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(scene->getChildren().at(0), kept);
  EXPECT_EQ(kept->getParticleCount(), 0u);
}

// All three failures must give null and not an empty system: no particles allowed, unreadable text
// and no file at all.
TEST_F(MediaTest, ParticleFileWithoutParticlesOrMissingGivesNull) {
  writeFile("particle/empty.plist", R"(<plist version="1.0"><dict><key>maxParticles</key><real>0</real></dict></plist>)");
  writeFile("particle/garbage.plist", "{ not xml");
  enginetest::LogCapture logs;
  EXPECT_EQ(ParticleSystemQuad::create("particle/empty.plist"), nullptr);
  EXPECT_EQ(ParticleSystemQuad::create("particle/garbage.plist"), nullptr);
  EXPECT_EQ(ParticleSystemQuad::create("particle/none.plist"), nullptr);
  EXPECT_TRUE(logs.contains("particle/none.plist"));
}

TEST_F(MediaTest, FrameAnimationShowsEachFrameForItsDelay) {
  TextureCache* cache = TextureCache::getInstance();
  writePng("f.png", solidImage(30, 10, Color4B(255, 255, 255, 255)));
  Texture2D* t = cache->addImage("f.png");
  Vector<SpriteFrame*> frames;
  // Cuts the 30 wide picture into three frames at x 0, 10 and 20, so the x of the texture
  // rectangle tells which one is showing.
  for (int i = 0; i < 3; ++i) frames.pushBack(SpriteFrame::createWithTexture(t, Rect(10.0f * i, 0, 10, 10)));
  Scene* scene = runScene();
  Sprite* sprite = Sprite::createWithSpriteFrame(frames.at(0));
  scene->addChild(sprite);
  sprite->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f)));
  std::vector<float> shown;
  // Entry i is taken after i + 1 steps. Entries 3, 8 and 14 fall at about 0.07, 0.15 and 0.25 s,
  // well inside the three 0.1 s spans, so a rounding error at a frame change cannot upset the
  // test.
  for (int i = 0; i < 20; ++i) {
    step();
    shown.push_back(sprite->getTextureRect().origin.x);
  }
  // 0.1 s = 6 frames per picture; after 0.3 s the last picture stays.
  EXPECT_EQ(shown[3], 0);
  EXPECT_EQ(shown[8], 10);
  EXPECT_EQ(shown[14], 20);
  EXPECT_EQ(shown[19], 20);
  // A finished action must leave the sprite, while the last picture stays on it.
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(MediaTest, SkeletonAnimationPlaysANamedAnimationOnce) {
  writePng("ani/stars/star.png", solidImage(20, 20, Color4B(255, 255, 0, 255)));
  writePng("ani/stars/glow.png", solidImage(40, 40, Color4B(255, 255, 255, 255)));
  // At 60 frames per second the 30 frames last half a second. The star has a key at frame 20 where
  // its scale peaks at 2, while the glow runs straight from the first frame to the last.
  writeFile("ani/stars/stars.ExportJson", R"({
    "format": "ombrelune-bones", "version": 1, "name": "stars", "fps": 60,
    "textures": {"star": "star.png", "glow": "glow.png"},
    "bones": [{"name": "glow", "texture": "glow", "z": 0, "blend": "additive"},
              {"name": "star", "texture": "star", "z": 1, "blend": "normal"}],
    "animations": [{"name": "Animation1", "frames": 30, "loop": false, "timelines": {
      "star": [{"frame": 0, "scale": 0, "rotation": -40}, {"frame": 20, "scale": 2, "rotation": 0},
               {"frame": 30, "scale": 1, "rotation": 0}],
      "glow": [{"frame": 0, "opacity": 0}, {"frame": 30, "opacity": 200, "x": 10}]}}]})");
  // The file must be registered before create() can find the skeleton by name.
  ASSERT_TRUE(SkeletonAnimation::addAnimationFile("ani/stars/stars.ExportJson"));
  EXPECT_EQ(SkeletonAnimation::create("unknown"), nullptr);
  Scene* scene = runScene();
  SkeletonAnimation* stars = SkeletonAnimation::create("stars");
  ASSERT_NE(stars, nullptr);
  scene->addChild(stars);
  std::vector<std::string> events;
  // Writes each event as the animation's name plus "!" when complete or "~" otherwise. It holds a
  // reference to events, so that vector must outlive any further step.
  stars->setMovementEventCallback(
      [&](SkeletonAnimation*, const std::string& name, bool complete) { events.push_back(name + (complete ? "!" : "~")); });
  EXPECT_FALSE(stars->play("Missing"));
  ASSERT_TRUE(stars->play("Animation1"));
  Sprite* star = stars->getBone("star");
  Sprite* glow = stars->getBone("glow");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(glow->getBlendMode(), BlendMode::Additive);
  step(10);
  // Frame 10 is halfway from scale 0 to 2, which gives 1, and from -40 to 0 degrees, which gives
  // -20.
  EXPECT_NEAR(star->getScaleX(), 1.0f, 0.01f) << "halfway to the frame-20 key";
  EXPECT_NEAR(star->getRotation(), -20.0f, 0.1f);
  // A third of the way from 0 to 200 is 66.7, so the margin accepts rounding either way.
  EXPECT_NEAR(glow->getOpacity(), 66, 1);
  // 35 steps in all, past the 30 frames: the pose must then hold the values of the last keys.
  step(25);
  EXPECT_FALSE(stars->isPlaying());
  EXPECT_NEAR(star->getScaleX(), 1.0f, 0.01f);
  EXPECT_EQ(glow->getOpacity(), 200);
  EXPECT_FLOAT_EQ(glow->getPositionX(), 10);
  // One entry means that the completion was reported once, and that neither the refused "Missing"
  // nor the start of play sent an event.
  EXPECT_EQ(events, (std::vector<std::string>{"Animation1!"}));
}
