// The engine reads every sheet, particle file, bitmap font, character atlas and animation that the
// asset pipeline generates, through the game's picture decoder, as the game will at run time.

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>

#include "engine/io/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/media/MediaTest.h"
#include "tests/support/GameAssets.h"

using namespace engine;

namespace {
// Lists the files directly inside a resource folder that end in the suffix. The paths are relative
// to the resource root, so they can go straight to the loaders. A folder that cannot be opened
// gives an empty list and no error, which is why the callers first assert a minimum count.
std::vector<std::string> filesIn(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> out;
  const std::string root = FileUtils::getInstance()->getResourceRoot() + "/" + dir;
  if (DIR* d = opendir(root.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      // The size test comes first so that the subtraction cannot wrap below zero. Being strict, it
      // also skips a file named just ".plist".
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        out.push_back(dir + "/" + name);
      }
    }
    closedir(d);
  }
  // readdir promises no order. Sorting makes the tests load files in the same order on every
  // machine.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

// Runs against the generated assets and skips each test when they have not been built, so a
// checkout without them does not fail.
class GameAssetsLoadTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    // One sheet stands for the whole set. Skipping here returns from SetUp, so neither the next
    // line nor the test body runs.
    if (!FileUtils::getInstance()->isFileExist("ui/home.plist")) GTEST_SKIP() << "generated assets not built";
    enginetest::useGamePictures();
  }
};

TEST_F(GameAssetsLoadTest, EverySheetLoadsAndItsFramesDraw) {
  const std::vector<std::string> sheets = filesIn("ui", ".plist");
  ASSERT_GE(sheets.size(), 5u);
  Scene* scene = runScene();
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const std::string& sheet : sheets) {
    // The count must grow with each sheet, so a sheet that is empty or only repeats names already
    // in the cache fails by name.
    const size_t before = frames->getSpriteFrameCount();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet)) << sheet;
    EXPECT_GT(frames->getSpriteFrameCount(), before) << sheet;
  }
  // A frame every screen uses, drawn: it has ink where it stands.
  Sprite* sprite = Sprite::createWithSpriteFrameName("over/star_bg.png");
  // Tries a second name when the first frame is not in the sheets. Only the absence of both fails
  // the test.
  if (sprite == nullptr) sprite = Sprite::createWithSpriteFrameName("loading/loading_circle2.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(360, 640);
  scene->addChild(sprite);
  step();
  // Counts pixels whose red, green and blue add up to more than 60. Needing over 100 of them
  // catches a frame that loads but draws blank.
  EXPECT_GT(countPixels(frame(), [](const uint8_t* p) { return p[0] + p[1] + p[2] > 60; }), 100);
}

TEST_F(GameAssetsLoadTest, EncodedJpegBackgroundsDecode) {
  for (const char* file : {"ui/home_bg.jpg", "ui/over_bg.jpg", "ui/splash_bg.jpg"}) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    ASSERT_NE(t, nullptr) << file;
    EXPECT_GE(t->getPixelsWide(), 720) << file;
    EXPECT_GE(t->getPixelsHigh(), 1280) << file;
    EXPECT_EQ(t->getImage().at(10, 10)[3], 255) << file << ": a JPEG is opaque";
  }
}

TEST_F(GameAssetsLoadTest, EveryParticleFileLoadsWithItsTexture) {
  const std::vector<std::string> files = filesIn("particle", ".plist");
  // Without this, an empty folder would let the loop below pass without checking anything.
  ASSERT_GE(files.size(), 5u);
  for (const std::string& file : files) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(file);
    ASSERT_NE(p, nullptr) << file;
    // Checked apart from creation, so a file that loads without its picture is reported as such.
    EXPECT_NE(p->getTexture(), nullptr) << file;
    EXPECT_GT(p->getTotalParticles(), 0) << file;
  }
}

TEST_F(GameAssetsLoadTest, FontsAtlasesAndTheStarAnimationLoad) {
  Label* day = Label::createWithBMFont("fonts/challenge_num.fnt", "28");
  ASSERT_NE(day, nullptr);
  day->setAdditionalKerning(5);
  EXPECT_GT(day->getContentSize().width, 20);
  struct Atlas {
    const char* file;
    int w, h, first;
  };
  // Each row gives the cell size and the character in the first cell. '0' has code 48, so starting
  // at 47 puts it in the second cell of the last atlas.
  for (const Atlas& a : {Atlas{"ui/number/game_score.png", 60, 80, '0'}, Atlas{"ui/number/over_score.png", 60, 90, '0'},
                         Atlas{"ui/number/relive.png", 80, 100, '0'}, Atlas{"ui/number/long_tile_score.png", 51, 87, 47}}) {
    Label* label = Label::createWithCharMap(a.file, a.w, a.h, a.first);
    ASSERT_NE(label, nullptr) << a.file;
    label->setString("1234");
    // Every cell has the same width, so four digits are exactly four cells wide: 240 by 80 for the
    // first atlas and 204 by 87 for the last.
    EXPECT_EQ(label->getContentSize(), Size(4.0f * a.w, static_cast<float>(a.h))) << a.file;
  }
  // Mixes Latin and Chinese text in one label. The width shows that text was laid out, not that
  // each character has a glyph.
  Label* title = Label::createWithTTF("Ombrelune 欢迎", "fonts/arial.ttf", 45);
  ASSERT_NE(title, nullptr);
  EXPECT_GT(title->getContentSize().width, 100);

  ASSERT_TRUE(SkeletonAnimation::addAnimationFile("ani/stars_flash/piano_js_stars.ExportJson"));
  Scene* scene = runScene();
  SkeletonAnimation* stars = SkeletonAnimation::create("piano_js_stars");
  ASSERT_NE(stars, nullptr);
  scene->addChild(stars);
  ASSERT_TRUE(stars->play("Animation1"));
  for (const char* bone : {"glow", "rays", "star"}) {
    // Must hold before the next line uses the bone.
    ASSERT_NE(stars->getBone(bone), nullptr) << bone;
    EXPECT_NE(stars->getBone(bone)->getTexture(), nullptr) << bone;
  }
  // 120 steps are two seconds, which must be enough for the animation to end by itself and leave
  // the star at its normal size.
  step(120);
  EXPECT_FALSE(stars->isPlaying());
  EXPECT_NEAR(stars->getBone("star")->getScaleX(), 1.0f, 0.01f);
}
