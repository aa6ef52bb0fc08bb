/*
 * Checks text labels from string to pixels: layout sizes, wrapping, glyph coverage, colour, and
 * the atlas and bitmap font formats. The tests work at two levels: some call the rasterizer
 * directly and count alpha in its picture, while others put a label into the running scene, step
 * once and measure the captured frame. Fixture pictures and font files are written before the
 * label that loads them is created, because loading happens in the create call. Expected positions
 * follow from a design area of 720 x 1280 with y counted upwards.
 */
#include <gtest/gtest.h>

#include "engine/base/JsonWriter.h"
#include "engine/label/FontRasterizer.h"
#include "engine/label/Label.h"
#include "engine/label/Utf8.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "tests/media/MediaTest.h"

using namespace engine;
using mediatest::fillRect;
using mediatest::kLiberationSans;
using mediatest::solidImage;

namespace {
// Reads red alone, which suits white text on the black frame. Pure green text would count as no
// ink, so the colour test below brings its own predicate.
bool ink(const uint8_t* p) { return p[0] > 100; }

// Counts by alpha, not colour: i starts at 3 and moves 4 bytes at a time, so it visits the alpha
// byte of each RGBA pixel. Faint antialiased edges of 64 or less are left out.
int inkOf(const Image& image) {
  int n = 0;
  for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] > 64 ? 1 : 0;
  return n;
}
}  // namespace

TEST_F(MediaTest, LabelWithDimensionsAlignsAsAsked) {
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    // Just the sign is read below: negative means left or bottom, positive means right or top, and
    // 0 means centred on that axis.
    float centreX, centreY;  // expected ink centre as fractions of the 400 x 200 box
  };
  const Case cases[] = {
      {TextHAlignment::LEFT, TextVAlignment::TOP, -1, 1},     {TextHAlignment::CENTER, TextVAlignment::CENTER, 0, 0},
      {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 1, -1}, {TextHAlignment::RIGHT, TextVAlignment::TOP, 1, 1},
      {TextHAlignment::LEFT, TextVAlignment::BOTTOM, -1, -1},
  };
  Scene* scene = runScene();
  for (const Case& c : cases) {
    Label* label = Label::createWithTTF("Ombrelune", kLiberationSans, 40, Size(400, 200), c.h, c.v);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(400, 200));
    label->setPosition(360, 640);  // box 160..560 x 540..740
    scene->addChild(label);
    step();
    const Rect box = boundsOf(frame(), ink);
    // The label leaves the scene once its bounds are taken, because boundsOf spans all ink in the
    // frame and a label left behind would widen the box of the next case.
    label->removeFromParent();
    ASSERT_GT(box.size.width, 100) << "the word has ink";
    const float boxLeft = 160, boxRight = 560, boxBottom = 540, boxTop = 740;
    if (c.centreX < 0) {
      // The few points of slack cover the blank space a glyph may carry beside its ink.
      EXPECT_NEAR(box.getMinX(), boxLeft, 6);
    }
    if (c.centreX > 0) {
      EXPECT_NEAR(box.getMaxX(), boxRight, 6);
    }
    if (c.centreX == 0) {
      EXPECT_NEAR(box.getMidX(), 360, 3);
    }
    // Ink sits inside the line box (ascent above, descent below), so vertical checks allow for it.
    if (c.centreY > 0) {
      EXPECT_NEAR(box.getMaxY(), boxTop, 14);
    }
    if (c.centreY < 0) {
      EXPECT_NEAR(box.getMinY(), boxBottom, 14);
    }
    if (c.centreY == 0) {
      EXPECT_NEAR(box.getMidY(), 640, 6);
    }
    // These hold for every alignment: whatever side the text leans to, its ink may not leave the
    // box horizontally.
    EXPECT_LE(box.getMaxX(), boxRight);
    EXPECT_GE(box.getMinX(), boxLeft);
  }
}

TEST_F(MediaTest, LabelWrapsAtTheBoxWidthAndKeepsWords) {
  // A height of 0 leaves the box open downwards: the width stays fixed at 200 while the height
  // follows the number of lines, as the size checks below show.
  Label* label = Label::createWithTTF("the quick brown fox jumps over the lazy dog", kLiberationSans, 30,
                                      Size(200, 0), TextHAlignment::CENTER);
  ASSERT_NE(label, nullptr);
  ASSERT_GE(label->getStringNumLines(), 3);
  std::string rejoined;
  const std::string font = FileUtils::getInstance()->fullPathForFilename(kLiberationSans);
  for (const std::string& line : label->getLines()) {
    // Each line is measured again by the rasterizer at the label's font size, so the check doesn't
    // rely on the label's own idea of its width.
    EXPECT_LE(fontraster::measureLine(font, 30, line), 200) << line;
    EXPECT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    // Joining the lines with one space must give back the input. That shows the space at a break
    // belongs to neither line, and that no word was split, lost or reordered.
    rejoined += (rejoined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(rejoined, "the quick brown fox jumps over the lazy dog");
  EXPECT_EQ(label->getContentSize().width, 200);
  EXPECT_EQ(label->getContentSize().height,
            static_cast<float>(fontraster::lineHeight(font, 30) * label->getStringNumLines()));

  // Chinese has no spaces: it breaks between characters.
  Label* cjk = Label::createWithTTF("我们一起来弹钢琴吧我们一起来弹钢琴吧", kLiberationSans, 30, Size(200, 0));
  // The string is 18 characters without a space, so a wrapper that broke at spaces alone would
  // leave a single line here and fail.
  ASSERT_GE(cjk->getStringNumLines(), 2);
  for (const std::string& line : cjk->getLines()) EXPECT_LE(fontraster::measureLine(font, 30, line), 200);
}

TEST_F(MediaTest, ChineseAndArabicLabelsRenderWithInk) {
  const std::string font = FileUtils::getInstance()->fullPathForFilename(kLiberationSans);
  // Everything below passes this path on to the rasterizer, so the test stops here if the font
  // can't be found.
  ASSERT_FALSE(font.empty());
  Image tofu, chinese, arabic, persian, russian;
  // Private-use code points exist in no font: they show the missing-glyph boxes.
  ASSERT_TRUE(fontraster::renderLine(font, 40, "\xEE\x80\x80\xEE\x80\x81", tofu));
  ASSERT_TRUE(fontraster::renderLine(font, 40, "你好", chinese));
  ASSERT_TRUE(fontraster::renderLine(font, 40, "مرحبا", arabic));
  ASSERT_TRUE(fontraster::renderLine(font, 40, "سلام دوست", persian));
  ASSERT_TRUE(fontraster::renderLine(font, 40, "Привет", russian));
  // A blank picture would count 0. The floors are far below a real word's ink, so they don't
  // depend on exact glyph shapes.
  EXPECT_GT(inkOf(chinese), 200);
  EXPECT_GT(inkOf(arabic), 100);
  EXPECT_GT(inkOf(persian), 100);
  EXPECT_GT(inkOf(russian), 100);
  // Both strings hold two characters, so if the Chinese ones had no glyphs they would come out as
  // the same two boxes and the buffers would be equal.
  EXPECT_NE(chinese.pixels, tofu.pixels) << "Chinese came from a fallback font, not boxes";

  // Shaped Arabic joins its letters: the word is narrower than its letters set apart.
  int isolated = 0;
  // Each letter is measured as a string of its own, so it takes its unjoined form; the sum is the
  // width the word would have without shaping.
  for (const char* letter : {"م", "ر", "ح", "ب", "ا"}) isolated += fontraster::measureLine(font, 40, letter);
  EXPECT_LT(fontraster::measureLine(font, 40, "مرحبا"), isolated);

  // A number in Arabic text still reads left to right, and sits at the line's left end (the
  // text's end): "12" and "21" change only the left part; the word on the right stays the same.
  Image a12, a21, word;
  ASSERT_TRUE(fontraster::renderLine(font, 40, "مرحبا 12", a12));
  ASSERT_TRUE(fontraster::renderLine(font, 40, "مرحبا 21", a21));
  ASSERT_TRUE(fontraster::renderLine(font, 40, "مرحبا", word));
  // The column comparison reads both pictures at the same x, which makes sense only if swapping
  // the digits leaves the width unchanged.
  ASSERT_EQ(a12.width, a21.width);
  // Counts pixels whose alpha differs in columns from up to, but not including, to, over the full
  // height.
  auto columnsDiffer = [&](int from, int to) {
    int n = 0;
    for (int y = 0; y < a12.height; ++y) {
      for (int x = from; x < to; ++x) n += a12.at(x, y)[3] != a21.at(x, y)[3] ? 1 : 0;
    }
    return n;
  };
  // The word fills the rightmost word.width columns, so what lies left of the split is the space
  // and the digits.
  const int split = a12.width - word.width;
  EXPECT_GT(columnsDiffer(0, split), 50) << "the digits are on the left";
  EXPECT_EQ(columnsDiffer(split, a12.width), 0) << "the word is on the right, untouched";

  Scene* scene = runScene();
  Label* label = Label::createWithTTF("中文 العربية", kLiberationSans, 40);
  label->setPosition(360, 640);
  scene->addChild(label);
  step();
  const Rect box = boundsOf(frame(), ink);
  EXPECT_GT(box.size.width, 100);
  // Right-to-left and left-to-right runs share this label, and the whole line must still be
  // centred on its position.
  EXPECT_NEAR(box.getMidX(), 360, 10);
}

TEST_F(MediaTest, EveryInterfaceLanguageHasGlyphs) {
  const std::string font = FileUtils::getInstance()->fullPathForFilename(kLiberationSans);
  // "Play again" in the interface languages, plus Ukrainian and Thai that song titles may carry.
  const char* samples[] = {
      "Play again",        "再玩一次",          "再玩一次 繁體",    "Rejouer, élève",   "Gioca ancora",
      "Nochmal spielen",   "Jugar de nuevo",    "Opnieuw spelen",   "Играть снова",     "다시 플레이",
      "もう一度プレイ",    "Újra játszom",      "Jogar novamente",  "العب مرة أخرى",    "Spill igjen, å",
      "Zagraj ponownie",   "Tekrar oyna, ğüş",  "Chơi lại lần nữa", "Main lagi",        "دوباره بازی کنید",
      "Грати знову, їжак", "เล่นอีกครั้ง",
  };
  for (const char* text : samples) {
    // Coverage is checked apart from ink because missing-glyph boxes have ink too: the count below
    // alone would accept a line made of boxes.
    EXPECT_EQ(fontraster::countMissingGlyphs(font, text), 0) << text;
    Image image;
    ASSERT_TRUE(fontraster::renderLine(font, 32, text, image));
    EXPECT_GT(inkOf(image), 100) << text;
  }
  // The control case: it shows the counter can report a gap, so the zeros above mean something.
  EXPECT_EQ(fontraster::countMissingGlyphs(font, "\xEE\x80\x80"), 1) << "a private-use code point has no glyph";
}

TEST_F(MediaTest, TextIsDrawnAtTheScreensResolution) {
  Scene* scene = runScene();
  Label* normal = Label::createWithTTF("Sharp text", kLiberationSans, 30);
  // Taken while the scale is still 1, as the reference for the label made after the view changes.
  const Size designSize = normal->getContentSize();
  normal->setPosition(360, 640);
  scene->addChild(normal);
  step();
  const Rect inkAt1 = boundsOf(frame(), ink);
  normal->removeFromParent();

  // Twice the pixels per point: same layout in points, letters drawn from twice the pixels.
  GLView* view = Director::getInstance()->getGLView();
  // 1440 / 720 and 2560 / 1280 are both 2, so SHOW_ALL gives a scale of exactly 2 with no bars.
  view->setFrameSize(1440, 2560);
  view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
  // A new label is created after the change instead of reusing the first one, so its letters are
  // made for the new scale.
  Label* sharp = Label::createWithTTF("Sharp text", kLiberationSans, 30);
  EXPECT_NEAR(sharp->getContentSize().width, designSize.width, 2);
  EXPECT_NEAR(sharp->getContentSize().height, designSize.height, 2);
  sharp->setPosition(360, 640);
  scene->addChild(sharp);
  step();
  const Image big = frame();
  ASSERT_EQ(big.width, 1440);
  const Rect inkAt2 = boundsOf(big, ink);
  EXPECT_NEAR(inkAt2.size.width, 2 * inkAt1.size.width, 4);
  // At this scale boundsOf returns frame pixels, not points: the centre at point 360 is pixel 720.
  EXPECT_NEAR(inkAt2.getMidX(), 720, 3);
  // Rasterized at 60 px, not a 30 px picture doubled: a doubled picture is made of uniform 2 x 2
  // blocks (for one of the four block alignments), real 60 px letters are not.
  const int x0 = static_cast<int>(inkAt2.getMinX()), x1 = static_cast<int>(inkAt2.getMaxX());
  // Bounds count y from the bottom but at() counts rows from the top. After the conversion y0 is
  // the first ink row and y1 is one past the last.
  const int y0 = big.height - static_cast<int>(inkAt2.getMaxY()), y1 = big.height - static_cast<int>(inkAt2.getMinY());
  // Starts above any possible count, so the first alignment always replaces it.
  int fewestMixed = 1 << 30;
  for (int ax = 0; ax < 2; ++ax) {
    for (int ay = 0; ay < 2; ++ay) {
      int mixed = 0;
      for (int y = y0 + ay; y + 1 < y1; y += 2) {
        for (int x = x0 + ax; x + 1 < x1; x += 2) {
          const uint8_t v = big.at(x, y)[0];
          // A block is mixed when any of its other three pixels differs from its top-left one.
          mixed += (big.at(x + 1, y)[0] != v || big.at(x, y + 1)[0] != v || big.at(x + 1, y + 1)[0] != v) ? 1 : 0;
        }
      }
      // The minimum is what matters: a doubled picture has no mixed blocks at the one alignment
      // that matches its grid, though it has many at the others.
      fewestMixed = std::min(fewestMixed, mixed);
    }
  }
  EXPECT_GT(fewestMixed, 50);
}

TEST_F(MediaTest, LabelTextColourStringAndTreeDump) {
  Scene* scene = runScene();
  Label* label = Label::createWithTTF("8", kLiberationSans, 60);
  label->setTextColor(Color4B(0, 255, 0, 255));
  label->setPosition(200, 200);
  scene->addChild(label);
  step();
  auto green = [](const uint8_t* p) { return p[1] > 200 && p[0] < 60; };
  EXPECT_GT(countPixels(frame(), green), 50);
  const float narrow = label->getContentSize().width;
  label->setString("888");
  // Digits in this font share one advance, so three of them are three times as wide as one, give
  // or take rounding.
  EXPECT_NEAR(label->getContentSize().width, 3 * narrow, 3);
  EXPECT_EQ(label->getString(), "888");
  JsonWriter json;
  // The label is described between startObject and endObject, so its fields land inside an object.
  json.startObject();
  label->describe(json);
  json.endObject();
  EXPECT_NE(json.str().find("\"text\":\"888\""), std::string::npos) << json.str();
}

TEST_F(MediaTest, MissingFontFallsBackToTheSystemFont) {
  // Capturing has to start before the label is created, since that is when the missing font is
  // reported.
  enginetest::LogCapture logs;
  Label* label = Label::createWithTTF("still readable", "fonts/none.ttf", 30);
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->getContentSize().width, 50);
  EXPECT_TRUE(logs.contains("fonts/none.ttf"));
  Label* system = Label::createWithSystemFont("Use", "sans", 50);
  ASSERT_NE(system, nullptr);
  EXPECT_GT(system->getContentSize().width, 30);
}

TEST_F(MediaTest, CharacterAtlasLabelPicksCellsFromTheFirstCode) {
  // Cells 10 x 20 in a 40 x 40 picture: row 0 holds '0'..'3', row 1 '4'..'7'. Each cell has its
  // own red level so the drawn cell can be told apart.
  Image atlas = solidImage(40, 40, Color4B(0, 0, 0, 0));
  // Cell i gets red 30 * (i + 1). For i = 5 that is column 1, row 1, so x 10, y 20 and red 180.
  for (int i = 0; i < 8; ++i) fillRect(atlas, (i % 4) * 10, (i / 4) * 20, 10, 20, Color4B(30 * (i + 1), 0, 0, 255));
  writePng("digits.png", atlas);
  Scene* scene = runScene();
  Label* label = Label::createWithCharMap("digits.png", 10, 20, '0');
  ASSERT_NE(label, nullptr);
  label->setString("50");
  // Two cells of 10 side by side make 20, one cell high.
  EXPECT_EQ(label->getContentSize(), Size(20, 20));
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(100, 100);
  scene->addChild(label);
  step();
  Image image = frame();
  // Cells are chosen by code minus first code: '5' - '0' = 5 gives red 180. The sample points are
  // the middles of the two drawn cells, 100..110 and 110..120.
  EXPECT_EQ(colorAt(image, 105, 110).r, 30 * 6) << "'5' is the sixth cell";
  EXPECT_EQ(colorAt(image, 115, 110).r, 30 * 1) << "'0' is the first cell";
  label->setAdditionalKerning(4);
  // Extra kerning goes between characters: 10 + 4 + 10 = 24.
  EXPECT_EQ(label->getContentSize(), Size(24, 20));
  // A code before the first cell or past the last draws nothing but keeps its place.
  label->setString("9/");
  // '9' is index 9 of 8 cells and '/' is the code just before '0', index -1. Both keep their 10
  // points, so the width is still 10 + 4 + 10.
  EXPECT_EQ(label->getContentSize().width, 24);
  EXPECT_EQ(Label::createWithCharMap("missing.png", 10, 20, '0'), nullptr);
}

TEST_F(MediaTest, BitmapFontLabelReadsTheFntFormatWithKerning) {
  Image page = solidImage(64, 32, Color4B(0, 0, 0, 0));
  fillRect(page, 0, 0, 10, 16, Color4B(255, 255, 255, 255));
  fillRect(page, 16, 0, 12, 16, Color4B(255, 255, 255, 255));
  writePng("fonts/num.png", page);
  // The glyph rectangles match the two blocks painted above, and the page is named relative to the
  // folder of the .fnt file. The xadvance values differ from the widths, so the size checks can
  // tell which one the layout uses.
  writeFile("fonts/num.fnt",
            "info face=\"Num\" size=16 bold=0\n"
            "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
            "page id=0 file=\"num.png\"\n"
            "chars count=2\n"
            "char id=49 x=0 y=0 width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
            "char id=50 x=16 y=0 width=12 height=16 xoffset=0 yoffset=2 xadvance=14 page=0 chnl=15\n"
            "kernings count=1\n"
            "kerning first=49 second=50 amount=-2\n");
  Scene* scene = runScene();
  Label* label = Label::createWithBMFont("fonts/num.fnt", "12");
  ASSERT_NE(label, nullptr);
  // The advance of '1', the pair's kerning of -2 and the advance of '2' make 24; the height is
  // lineHeight, not the glyph's 16.
  EXPECT_EQ(label->getContentSize(), Size(12 - 2 + 14, 20));
  label->setAdditionalKerning(5);
  EXPECT_EQ(label->getContentSize(), Size(12 + 5 - 2 + 14, 20)) << "kerning between, not after the last";
  label->setString("1\n21");
  // Two lines of 20. Line height decides this, whatever the glyphs on each line are.
  EXPECT_EQ(label->getContentSize().height, 40);
  EXPECT_EQ(label->getStringNumLines(), 2);
  label->setString("1");
  label->setAdditionalKerning(0);
  // With a zero anchor the line box starts at (100, 100), so the glyph's left edge is 100 + 1 and
  // its bottom is 120 - 2 - 16 = 102.
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(100, 100);
  scene->addChild(label);
  step();
  // Glyph '1': 10 x 16, one point right of the pen, two below the line top (line box 100..120).
  EXPECT_EQ(boundsOf(frame(), ink), Rect(101, 102, 10, 16));
  EXPECT_EQ(Label::createWithBMFont("fonts/absent.fnt", "1"), nullptr);
}

TEST(Utf8, DecodesAndEncodesAndSurvivesBrokenBytes) {
  // One code point of each UTF-8 length, from one to four bytes, so every branch of the encoding
  // is used in both directions.
  const std::vector<char32_t> cps = utf8ToCodepoints("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB9");
  EXPECT_EQ(cps, (std::vector<char32_t>{'a', 0xE9, 0x4E2D, 0x1F3B9}));
  EXPECT_EQ(codepointsToUtf8(cps), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB9");
  // A byte that can't be decoded becomes U+FFFD and decoding goes on with the next: the cut-off
  // pair E4 B8 gives two of them. The literal is split because b is a hex digit and would
  // otherwise join the \xFF escape.
  EXPECT_EQ(utf8ToCodepoints("\xFF" "b\xE4\xB8"), (std::vector<char32_t>{0xFFFD, 'b', 0xFFFD, 0xFFFD}));
  EXPECT_TRUE(isRightToLeft(0x0645));
  EXPECT_FALSE(isRightToLeft('a'));
}
