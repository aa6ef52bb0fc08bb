/*
 * Renders sprites and the nodes built on them, then compares captured frames with positions and
 * colours worked out by hand. Most tests write small flat-coloured pictures first, build nodes
 * from them, add these to the running scene, step and read pixels back. Later property changes are
 * often followed by another capture without a step, since capturing draws the scene afresh. The
 * last tests turn to texture ownership and to pictures that can't be loaded.
 */
#include <gtest/gtest.h>

#include "tests/media/MediaTest.h"
#include "engine/base/JsonWriter.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;
using mediatest::fillRect;
using mediatest::isColor;
using mediatest::solidImage;

namespace {
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);

bool isRed(const uint8_t* p) { return isColor(p, kRed); }
// One bright channel is enough, so this finds white shapes without caring about exact colour.
bool lit(const uint8_t* p) { return p[0] > 128 || p[1] > 128 || p[2] > 128; }
}  // namespace

TEST_F(MediaTest, ScreenshotHasRedExactlyUnderTheSprite) {
  writePng("red.png", solidImage(100, 60, kRed));
  Scene* scene = runScene();
  Sprite* sprite = Sprite::create("red.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(250, 330);  // centre: covers x 200..300, y 300..360
  scene->addChild(sprite);
  step();
  const Image image = frame();
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 1280);
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Testing pixel centres avoids ties at the edges: row 979 is 300.5, inside, and row 980 is
      // 299.5, outside.
      const float dy = static_cast<float>(image.height - 1 - y) + 0.5f;  // pixel centre in design y
      const bool inside = x >= 200 && x < 300 && dy > 300 && dy < 360;
      const uint8_t* p = image.at(x, y);
      // The tolerance is 0 on both sides, so even a slightly blended edge pixel counts as wrong.
      if (inside ? !isColor(p, kRed, 0) : !isColor(p, kBlack, 0)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(countPixels(image, isRed), 100 * 60);
}

TEST_F(MediaTest, SpriteOpacityColourAndAdditiveBlend) {
  writePng("white.png", solidImage(50, 50, kWhite));
  Scene* scene = runScene();
  Sprite* tinted = Sprite::create("white.png");
  tinted->setPosition(100, 100);
  // The tint multiplies the picture's colour, so a white picture shows the tint itself.
  tinted->setColor(Color3B(0, 255, 0));
  Sprite* faded = Sprite::create("white.png");
  faded->setPosition(300, 100);
  faded->setOpacity(128);
  Sprite* base = Sprite::create("white.png");
  base->setPosition(500, 100);
  base->setColor(Color3B(100, 0, 0));
  Sprite* glow = Sprite::create("white.png");
  glow->setPosition(500, 100);
  glow->setColor(Color3B(0, 0, 100));
  glow->setBlendAdditive(true);
  // The order matters for the last two, which share a place: base has to be drawn before glow for
  // the glow to add to it.
  for (Sprite* s : {tinted, faded, base, glow}) scene->addChild(s);
  step();
  const Image image = frame();
  EXPECT_TRUE(isColor(image.at(100, 1280 - 100), kGreen));
  const uint8_t* half = image.at(300, 1280 - 100);
  // White at opacity 128 over black gives 255 * 128 / 255 = 128.
  EXPECT_NEAR(half[0], 128, 4);
  // Additive: the blue sprite adds to the red below instead of covering it.
  EXPECT_TRUE(isColor(image.at(500, 1280 - 100), Color4B(100, 0, 100, 255)));
}

TEST_F(MediaTest, ScreenshotFollowsTheDesignResolutionWithBars) {
  // A frame of another shape: the whole design area shows, scaled by 0.75, with bars above and below.
  GLView* view = Director::getInstance()->getGLView();
  // SHOW_ALL takes the smaller of 540 / 720 = 0.75 and 1280 / 1280 = 1. The design area is then
  // 960 pixels high, leaving (1280 - 960) / 2 = 160 for each bar.
  view->setFrameSize(540, 1280);
  view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
  Scene* scene = runScene();
  scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 720, 1280));
  writePng("blue.png", solidImage(100, 100, kBlue));
  Sprite* corner = Sprite::create("blue.png");
  corner->setAnchorPoint(Vec2::ZERO);
  corner->setPosition(0, 0);
  scene->addChild(corner);
  step();
  const Image image = frame();
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 1280);
  // Image rows count from the top; the design area spans rows 160..1119.
  EXPECT_EQ(boundsOf(image, isRed), Rect(0, 160, 540, 960));
  // With bars, boundsOf gives frame pixels: design (0, 0) sits 160 above the frame's bottom, and
  // 100 points become 75 pixels.
  EXPECT_EQ(boundsOf(image, [](const uint8_t* p) { return isColor(p, kBlue); }), Rect(0, 160, 75, 75));
  EXPECT_TRUE(isColor(image.at(270, 50), kBlack, 0)) << "bar";
}

TEST_F(MediaTest, ColourLayerDimsWhatIsBelowIt) {
  writePng("white.png", solidImage(100, 100, kWhite));
  Scene* scene = runScene();
  Sprite* sprite = Sprite::create("white.png");
  sprite->setPosition(360, 640);
  scene->addChild(sprite);
  // Created without a size, the layer covers the sprite in the middle of the screen. It is added
  // after the sprite so that it lies on top, while the blue band comes later still and isn't
  // dimmed.
  scene->addChild(LayerColor::create(Color4B(0, 0, 0, 128)));
  LayerColor* band = LayerColor::create(Color4B(0, 0, 255, 255), 720, 50);
  scene->addChild(band);
  step();
  const Image image = frame();
  // White under black at 128 keeps 255 - 128 = 127.
  EXPECT_TRUE(isColor(image.at(360, 640), Color4B(127, 127, 127, 255), 2)) << "half-dimmed white";
  EXPECT_TRUE(isColor(image.at(100, 1280 - 25), kBlue)) << "an opaque band at the bottom";
  EXPECT_TRUE(isColor(image.at(100, 640), kBlack, 0)) << "dimmed black stays black";
}

TEST_F(MediaTest, TurnedSpriteDrawsEveryPixelOnceAndKeepsItsArea) {
  // Additive, so a pixel drawn twice (by both triangles of the quad) would show up twice as bright.
  writePng("white.png", solidImage(120, 80, kWhite));
  Scene* scene = runScene();
  for (float angle : {0.0f, 30.0f, 45.0f, 90.0f, 137.0f}) {
    Sprite* sprite = Sprite::create("white.png");
    // The fractions keep the edges off whole pixel borders, so even the unrotated case has to
    // decide which pixels an edge covers.
    sprite->setPosition(360.3f, 640.7f);
    sprite->setRotation(angle);
    // One layer gives 100 and two give 200, so the limit of 110 below separates them.
    sprite->setColor(Color3B(100, 100, 100));
    sprite->setBlendAdditive(true);
    scene->addChild(sprite);
    step();
    const Image image = frame();
    // Removed before the next angle, since additive sprites left in place would add up and look
    // like doubled pixels.
    sprite->removeFromParent();
    int lit = 0, doubled = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
      lit += image.pixels[i] > 0 ? 1 : 0;
      doubled += image.pixels[i] > 110 ? 1 : 0;
    }
    EXPECT_EQ(doubled, 0) << angle << " degrees";
    // 9600 pixels with 2 percent of slack, 192, for how the slanted edges fall on the pixel grid.
    EXPECT_NEAR(lit, 120 * 80, 120 * 80 / 50) << angle << " degrees: the area stays the picture's";
  }
}

TEST_F(MediaTest, RotatedSheetFrameDrawsUpright) {
  // The picture: 40 x 20 points in quadrants, top-left red, top-right green, bottom-left blue,
  // bottom-right white. The sheet stores it turned clockwise at (10, 5),
  // where it takes 20 pixels across and 40 down.
  Image upright = solidImage(40, 20, kBlack);
  fillRect(upright, 0, 0, 20, 10, kRed);
  fillRect(upright, 20, 0, 20, 10, kGreen);
  fillRect(upright, 0, 10, 20, 10, kBlue);
  fillRect(upright, 20, 10, 20, 10, kWhite);
  Image sheet = solidImage(64, 64, Color4B(0, 0, 0, 0));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Clockwise turn: picture (x, y) lands at (19 - y, x) inside the stored region.
      const uint8_t* s = upright.at(x, y);
      // Picture (0, 0) goes to sheet (29, 5) and picture (39, 19) to (10, 44), so the region
      // covers x 10..29 and y 5..44.
      uint8_t* d = sheet.at(10 + 19 - y, 5 + x);
      std::copy(s, s + 4, d);
    }
  }
  writePng("sheet.png", sheet);
  // The two entries spell their keys differently, frame and rotated against textureRect and
  // textureRotated, so both spellings are read from one file. For the turned entry the size is the
  // upright 40 x 20, although the sheet holds it as 20 x 40.
  writeFile("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>quad.png</key><dict>
   <key>frame</key><string>{{10,5},{40,20}}</string>
   <key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/>
   <key>sourceSize</key><string>{40,20}</string>
  </dict>
  <key>plain.png</key><dict>
   <key>textureRect</key><string>{{40,50},{8,8}}</string>
   <key>spriteOffset</key><string>{2,-1}</string>
   <key>textureRotated</key><false/>
   <key>spriteSourceSize</key><string>{12,10}</string>
  </dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.plist"));
  SpriteFrame* plain = frames->getSpriteFrameByName("plain.png");
  ASSERT_NE(plain, nullptr);
  // The original size is the 12 x 10 source, not the 8 x 8 rectangle kept in the sheet.
  EXPECT_EQ(plain->getOriginalSize(), Size(12, 10));
  EXPECT_EQ(plain->getOffset(), Vec2(2, -1));

  Scene* scene = runScene();
  Sprite* sprite = Sprite::createWithSpriteFrameName("quad.png");
  ASSERT_NE(sprite, nullptr);
  // The turn is undone for layout too: the sprite reports the upright size.
  EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
  sprite->setAnchorPoint(Vec2::ZERO);
  sprite->setPosition(100, 100);
  sprite->setScale(4);  // 160 x 80 on screen; quadrant centres well inside
  scene->addChild(sprite);
  step();
  Image image = frame();
  // The sprite covers x 100..260 and y 100..180, so x 140 and 220 with y 120 and 160 are the
  // quadrant centres. A frame drawn without turning back would put other colours there.
  EXPECT_TRUE(isColor(image.at(140, 1280 - 160), kRed)) << "top-left";
  EXPECT_TRUE(isColor(image.at(220, 1280 - 160), kGreen)) << "top-right";
  EXPECT_TRUE(isColor(image.at(140, 1280 - 120), kBlue)) << "bottom-left";
  EXPECT_TRUE(isColor(image.at(220, 1280 - 120), kWhite)) << "bottom-right";

  sprite->setFlippedX(true);
  image = frame();
  // Flipping swaps left and right after the turn is undone, so green takes red's place in the top
  // row.
  EXPECT_TRUE(isColor(image.at(140, 1280 - 160), kGreen)) << "flipped: top-left shows the top-right";

  JsonWriter json;
  json.startObject();
  sprite->describe(json);
  json.endObject();
  EXPECT_NE(json.str().find("\"frame\":\"quad.png\""), std::string::npos) << json.str();

  // Removing by file drops both frames that came from this plist, and creating a sprite by such a
  // name then gives null.
  frames->removeSpriteFramesFromFile("sheet.plist");
  EXPECT_EQ(frames->getSpriteFrameByName("quad.png"), nullptr);
  EXPECT_EQ(frames->getSpriteFrameByName("plain.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("quad.png"), nullptr);
}

TEST_F(MediaTest, NinePatchCornersKeepTheirSizeWhenStretched) {
  // 30 x 30: 10-pixel red corners, green edges, blue centre.
  Image patch = solidImage(30, 30, kGreen);
  for (int cx : {0, 20}) {
    for (int cy : {0, 20}) fillRect(patch, cx, cy, 10, 10, kRed);
  }
  fillRect(patch, 10, 10, 10, 10, kBlue);
  writePng("patch.png", patch);
  Scene* scene = runScene();
  // The rectangle is the middle part that stretches; what surrounds it, 10 pixels on each side,
  // forms the corners and edges.
  Scale9Sprite* nine = Scale9Sprite::create("patch.png", Rect(10, 10, 10, 10));
  ASSERT_NE(nine, nullptr);
  nine->setPreferredSize(Size(300, 120));
  nine->setAnchorPoint(Vec2::ZERO);
  nine->setPosition(100, 200);
  scene->addChild(nine);
  step();
  const Image image = frame();
  // Each corner, wherever the patch is stretched to, stays a 10 x 10 block of red.
  auto redNear = [&](int x0, int y0) {
    Rect box = Rect::ZERO;
    Image part = solidImage(20, 20, kBlack);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const uint8_t* p = image.at(x0 - 5 + x, 1280 - 1 - (y0 - 5 + y));
        // Row 19 - y keeps the copy upright with its rows counted from the top, as boundsOf
        // expects.
        std::copy(p, p + 4, part.at(x, 19 - y));
      }
    }
    box = boundsOf(part, isRed);
    // Moves the result from window coordinates back to the frame: a box at (5, 5) in the window
    // for x0 = 100 is at 100 again.
    return Rect(box.origin.x + static_cast<float>(x0 - 5), box.origin.y + static_cast<float>(y0 - 5), box.size.width,
                box.size.height);
  };
  EXPECT_EQ(redNear(100, 200), Rect(100, 200, 10, 10));
  EXPECT_EQ(redNear(390, 200), Rect(390, 200, 10, 10));
  EXPECT_EQ(redNear(100, 310), Rect(100, 310, 10, 10));
  // The far corners start at 100 + 300 - 10 = 390 and 200 + 120 - 10 = 310.
  EXPECT_EQ(redNear(390, 310), Rect(390, 310, 10, 10));
  EXPECT_EQ(boundsOf(image, isRed), Rect(100, 200, 300, 120));
  // Edges stretch along their length only; the centre fills the rest.
  EXPECT_TRUE(isColor(image.at(250, 1280 - 205), kGreen)) << "bottom edge";
  EXPECT_TRUE(isColor(image.at(105, 1280 - 260), kGreen)) << "left edge";
  EXPECT_TRUE(isColor(image.at(250, 1280 - 260), kBlue)) << "centre";

  // Smaller than its corners: the corners shrink together and still meet.
  nine->setPreferredSize(Size(10, 10));
  const Image small = frame();
  // Each corner is squeezed to 5 x 5, and four of them fill all 100 pixels, leaving no room for
  // green or blue.
  EXPECT_EQ(countPixels(small, isRed), 100);
}

TEST_F(MediaTest, RadialTimerAtAQuarterCoversTheTopRightQuarter) {
  writePng("disc.png", solidImage(200, 200, kWhite));
  Scene* scene = runScene();
  ProgressTimer* timer = ProgressTimer::create(Sprite::create("disc.png"));
  ASSERT_NE(timer, nullptr);
  timer->setType(ProgressTimer::Type::RADIAL);
  timer->setPosition(360, 640);  // covers 260..460 x 540..740
  timer->setPercentage(25);
  scene->addChild(timer);
  step();
  Image image = frame();
  const int quarter = countPixels(image, lit);
  EXPECT_NEAR(quarter, 200 * 200 / 4, 200 * 200 / 100);
  // The sweep starts at twelve and runs clockwise, so a quarter fills x 360..460 and y 640..740.
  // The bounds catch a wrong quarter that the count alone would accept.
  EXPECT_EQ(boundsOf(image, lit), Rect(360, 640, 100, 100));

  timer->setReverseDirection(true);
  image = frame();
  EXPECT_EQ(boundsOf(image, lit), Rect(260, 640, 100, 100)) << "counter-clockwise from twelve";

  struct Case {
    float percent;
    float expectedShare;
  };
  // Back to clockwise before the shares are checked.
  timer->setReverseDirection(false);
  // 12.5 percent ends on the diagonal of the first quarter, so it cuts a triangle; 0 and 100 test
  // the empty and the full picture.
  for (const Case& c : {Case{0, 0}, Case{12.5f, 0.125f}, Case{50, 0.5f}, Case{90, 0.9f}, Case{100, 1.0f}}) {
    timer->setPercentage(c.percent);
    image = frame();
    EXPECT_NEAR(countPixels(image, lit), c.expectedShare * 40000, 500) << c.percent << "%";
  }
}

TEST_F(MediaTest, BarTimerFromTheLeftShowsTheLeftPart) {
  writePng("bar.png", solidImage(200, 20, kWhite));
  Scene* scene = runScene();
  ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
  bar->setType(ProgressTimer::Type::BAR);
  bar->setMidpoint(Vec2(0, 0));
  // The rate says which axes follow the percentage: here the width changes and the height stays
  // whole.
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(50);
  bar->setAnchorPoint(Vec2::ZERO);
  bar->setPosition(100, 100);
  scene->addChild(bar);
  step();
  // Half of 200 is 100, measured from the left end at x 100.
  EXPECT_EQ(boundsOf(frame(), lit), Rect(100, 100, 100, 20));
  bar->setMidpoint(Vec2(1, 0));
  // The shown half now ends at the right end, 300, so it starts at 200.
  EXPECT_EQ(boundsOf(frame(), lit), Rect(200, 100, 100, 20)) << "midpoint at the right grows from the right";
}

TEST_F(MediaTest, ClippingNodeDrawsOnlyWhereTheStencilIsOpaque) {
  // Stencil: left half opaque, right half almost transparent (below the 0.05 threshold).
  Image mask = solidImage(100, 100, Color4B(255, 255, 255, 255));
  // Alpha 10 of 255 is about 0.039, just under the threshold, so the right half tests the
  // comparison and not merely full transparency.
  fillRect(mask, 50, 0, 50, 100, Color4B(255, 255, 255, 10));
  writePng("mask.png", mask);
  writePng("flash.png", solidImage(100, 100, kGreen));
  Scene* scene = runScene();
  Sprite* stencil = Sprite::create("mask.png");
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.05f);
  clip->setPosition(300, 300);
  Sprite* flash = Sprite::create("flash.png");
  clip->addChild(flash);
  scene->addChild(clip);
  step();
  Image image = frame();
  auto green = [](const uint8_t* p) { return isColor(p, kGreen); };
  // Stencil and flash are both centred on the node at (300, 300) and cover 250..350; the opaque
  // half ends at x 300.
  EXPECT_EQ(boundsOf(image, green), Rect(250, 250, 50, 100));
  // The stencil itself is never shown.
  EXPECT_EQ(countPixels(image, [](const uint8_t* p) { return p[0] > 20; }), 0);

  clip->setInverted(true);
  image = frame();
  // Inverting shows the complement, so the flash appears where the stencil fell below the
  // threshold.
  EXPECT_EQ(boundsOf(image, green), Rect(300, 250, 50, 100));
}

TEST_F(MediaTest, LightSweepMovesAFlashInsideTheButtonShape) {
  // The results screen's sweep: a flash moved across a clipping node whose stencil is the button.
  Image button = solidImage(200, 100, Color4B(255, 255, 255, 255));
  fillRect(button, 0, 0, 20, 100, Color4B(0, 0, 0, 0));  // transparent left margin
  writePng("button.png", button);
  writePng("flash.png", solidImage(40, 100, kGreen));
  Scene* scene = runScene();
  Node* host = Node::create();
  host->setContentSize(Size(200, 100));
  host->setPosition(300, 500);
  scene->addChild(host);
  Sprite* stencil = Sprite::create("button.png");
  // Centred in the host, the stencil covers 0..200 x 0..100 in its coordinates, which is 300..500
  // x 500..600 on screen.
  stencil->setPosition(100, 50);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.05f);
  host->addChild(clip);
  Sprite* flash = Sprite::create("flash.png");
  flash->setPosition(0, 50);
  clip->addChild(flash);
  // 240 points in one second is 4 points for each of the 60 steps.
  flash->runAction(MoveTo::create(1.0f, Vec2(240, 50)));
  auto green = [](const uint8_t* p) { return isColor(p, kGreen); };
  step();  // one frame in: the flash spans -16..24, of which only 20..24 is inside the shape
  EXPECT_EQ(boundsOf(frame(), green), Rect(320, 500, 4, 100)) << "cut at the transparent margin";
  step(29);
  Rect lit = boundsOf(frame(), green);
  EXPECT_NEAR(lit.getMidX(), 300 + 120, 5) << "halfway across";
  // After 30 steps the flash is centred at 120 and spans 100..140, wholly inside the opaque part,
  // so its full width shows.
  EXPECT_EQ(lit.size.width, 40);
  EXPECT_EQ(lit.getMinY(), 500);
  EXPECT_EQ(lit.size.height, 100);
  step(30);
  // After 60 steps it spans 220..260, beyond the stencil's right edge at 200.
  EXPECT_EQ(countPixels(frame(), green), 0) << "past the right edge the flash is clipped away";
}

TEST_F(MediaTest, RemovingATextureStillUsedBySpriteLeavesItDrawn) {
  writePng("used.png", solidImage(40, 40, kRed));
  writePng("unused.png", solidImage(8, 8, kBlue));
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* used = cache->addImage("used.png");
  ASSERT_NE(cache->addImage("unused.png"), nullptr);
  ASSERT_NE(used, nullptr);
  EXPECT_EQ(cache->addImage("used.png"), used) << "cached";
  Scene* scene = runScene();
  Sprite* sprite = Sprite::createWithTexture(used);
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  // One reference belongs to the cache and one to the sprite. That second one is what saves the
  // texture below.
  EXPECT_EQ(used->getReferenceCount(), 2u);

  const std::string info = cache->getCachedTextureInfo();
  EXPECT_NE(info.find("\"used.png\" rc=2 40x40"), std::string::npos) << info;
  EXPECT_NE(info.find("2 textures"), std::string::npos) << info;

  cache->removeUnusedTextures();
  // Nothing but the cache held this one, so it goes.
  EXPECT_EQ(cache->getTextureForKey("unused.png"), nullptr);
  EXPECT_EQ(cache->getTextureForKey("used.png"), used) << "the sprite still holds it";

  // Unlike the call above, this drops the entry even while a sprite uses it. The sprite's own
  // reference keeps the texture alive, and it must still be drawn in full.
  cache->removeTexture(used);
  EXPECT_EQ(cache->getTextureForKey("used.png"), nullptr);
  step();
  EXPECT_EQ(countPixels(frame(), isRed), 40 * 40);
  // A new load is a new texture; the sprite keeps the one it had.
  EXPECT_NE(cache->addImage("used.png"), sprite->getTexture());
}

TEST_F(MediaTest, MissingOrBrokenPictureGivesNoSprite) {
  // This file is found but can't be decoded, while nowhere.png isn't found at all. Both failures
  // must end in null and name the file in the log.
  writeFile("broken.png", "not a picture at all");
  // Declared before the create calls so that their messages are caught.
  enginetest::LogCapture logs;
  EXPECT_EQ(Sprite::create("nowhere.png"), nullptr);
  EXPECT_EQ(Sprite::create("broken.png"), nullptr);
  EXPECT_TRUE(logs.contains("nowhere.png"));
  EXPECT_TRUE(logs.contains("broken.png"));
  EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
}
