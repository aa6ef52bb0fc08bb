/*
 * Prepares a temporary fixture folder around each test and supplies the pixel helpers the tests
 * measure with. Images store rows from the top while design points count y from the bottom;
 * boundsOf and colorAt convert between them, and fillRect works in raw rows. Files written through
 * the fixture can be loaded at once, because both writers clear the cached file lookups.
 */
#include "tests/media/MediaTest.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/backend/sdl/Screenshot.h"
#include "engine/io/FileUtils.h"

using namespace engine;

namespace mediatest {

Image solidImage(int w, int h, Color4B color) {
  Image image;
  image.width = w;
  image.height = h;
  // Widening before the multiplication keeps the byte count from being computed in int.
  image.pixels.resize(static_cast<size_t>(w) * h * 4);
  fillRect(image, 0, 0, w, h, color);
  return image;
}

// Nothing is clipped, so the rectangle must lie inside the image; a zero width or height paints
// nothing.
void fillRect(Image& image, int x, int y, int w, int h, Color4B color) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) {
      uint8_t* p = image.at(xx, yy);
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
      p[3] = color.a;
    }
  }
}

// Alpha is not compared. The tolerance applies to each channel separately and is inclusive.
bool isColor(const uint8_t* p, Color4B c, int tolerance) {
  return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
}

void MediaTest::SetUp() {
  EngineTest::SetUp();  // starts with empty media caches too
  fixtureDir = enginetest::makeTempDir("ombrelune-media");
  FileUtils::getInstance()->addSearchPath(fixtureDir, true);
  // This lets tests name the font by its bare file name.
  FileUtils::getInstance()->addSearchPath(kLiberationDir);
}

void MediaTest::TearDown() {
  enginetest::removeTree(fixtureDir);
  EngineTest::TearDown();
}

void MediaTest::writeFile(const std::string& name, const std::string& bytes) {
  const std::string path = fixturePath(name);
  // A slash is always found, because fixturePath puts one between folder and name; names such as
  // fonts/num.fnt get their subfolder created.
  const size_t slash = path.find_last_of('/');
  FileUtils::createDirectory(path.substr(0, slash));
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // The bytes must be on disk before the lookups are cleared and the file is read.
  out.close();
  FileUtils::getInstance()->purgeCachedEntries();
}

void MediaTest::writePng(const std::string& name, const Image& image) {
  const std::string path = fixturePath(name);
  FileUtils::createDirectory(path.substr(0, path.find_last_of('/')));
  // A failed ASSERT leaves just this function; the calling test goes on.
  ASSERT_TRUE(savePng(image, path)) << path;
  FileUtils::getInstance()->purgeCachedEntries();
}

Image MediaTest::frame() {
  Image image;
  // ASSERT can't be used in a function that returns a value, so a failed capture is recorded and
  // the image returned as it is.
  EXPECT_TRUE(captureRunningScene(image));
  return image;
}

int MediaTest::countPixels(const Image& image, const std::function<bool(const uint8_t*)>& pred) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) n += pred(image.at(x, y)) ? 1 : 0;
  }
  return n;
}

Rect MediaTest::boundsOf(const Image& image, const std::function<bool(const uint8_t*)>& pred) {
  // The limits start inside out, so the first match sets all four, and x1 still at -1 means
  // nothing matched.
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!pred(image.at(x, y))) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return Rect::ZERO;
  // Rows count down from the top; design y counts up from the bottom.
  return Rect(static_cast<float>(x0), static_cast<float>(image.height - 1 - y1), static_cast<float>(x1 - x0 + 1),
              static_cast<float>(y1 - y0 + 1));
}

// Fractions are cut off, then y is flipped: in a 1280-row frame, (105, 110) reads column 105, row
// 1169. Points outside give transparent black.
Color4B MediaTest::colorAt(const Image& image, float x, float y) {
  const int px = static_cast<int>(x), py = image.height - 1 - static_cast<int>(y);
  if (px < 0 || py < 0 || px >= image.width || py >= image.height) return Color4B(0, 0, 0, 0);
  const uint8_t* p = image.at(px, py);
  return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace mediatest
