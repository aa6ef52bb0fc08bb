#pragma once
// Shared fixture of the media tests: a clean engine (EngineTest) plus empty media caches, a
// temporary folder on the search path for fixture files, and helpers to draw and inspect frames.

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/render/Image.h"
#include "tests/support/EngineTest.h"

namespace engine {
class Node;
}

namespace mediatest {

constexpr const char* kLiberationDir = "/usr/share/fonts/truetype/liberation";
constexpr const char* kLiberationSans = "LiberationSans-Regular.ttf";

// w x h pixels of one colour.
engine::Image solidImage(int w, int h, engine::Color4B color);
// Fills a rectangle of an image (pixels, origin top-left).
void fillRect(engine::Image& image, int x, int y, int w, int h, engine::Color4B color);

class MediaTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a fixture file into the temporary folder; the name is then readable through FileUtils.
  void writeFile(const std::string& name, const std::string& bytes);
  void writePng(const std::string& name, const engine::Image& image);
  std::string fixturePath(const std::string& name) const { return fixtureDir + "/" + name; }

  // Draws the running scene as the screen would show it.
  engine::Image frame();
  // Pixels of the image (in design points, since the frame is 720 x 1280 at scale 1) that satisfy pred.
  static int countPixels(const engine::Image& image, const std::function<bool(const uint8_t*)>& pred);
  // Bounding box, in design points (origin bottom-left), of the pixels that satisfy pred.
  static engine::Rect boundsOf(const engine::Image& image, const std::function<bool(const uint8_t*)>& pred);
  // Colour of the frame at a design point.
  static engine::Color4B colorAt(const engine::Image& image, float x, float y);

  std::string fixtureDir;
};

bool isColor(const uint8_t* p, engine::Color4B c, int tolerance = 8);

}  // namespace mediatest

using mediatest::MediaTest;
