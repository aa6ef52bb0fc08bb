/*
 * Turns text into something the renderer can draw, by two routes. A TTF label is broken into
 * lines, each line is rasterized and all are composed into one white texture that draw() tints.
 * The other kinds keep a ready glyph picture and build a list of quads into it, eight floats per
 * glyph. The factories and the setters that affect layout store their values and then call
 * relayout(), which picks the route by _kind and also sets the content size. draw() only reads
 * those results, so a change to text, font or box has to pass through relayout() before it shows.
 */
#include "engine/label/Label.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/base/JsonWriter.h"
#include "engine/platform/GLView.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/label/BitmapFont.h"
#include "engine/label/FontRasterizer.h"
#include "engine/label/Utf8.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Empty when the machine has no fallback font; the path then goes to the rasterizer as it is.
std::string systemFontPath() {
  const auto& fallbacks = fontraster::fallbackFonts();
  return fallbacks.empty() ? std::string() : fallbacks.front().path;
}

// A font named by the game is a resource; one that is not found still gives readable text.
std::string resolveFont(const std::string& fontFile) {
  // An empty name goes straight to the system font and is not logged.
  if (!fontFile.empty()) {
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(fontFile)) {
      const std::string full = files->fullPathForFilename(fontFile);
      if (fontraster::isFontUsable(full)) return full;
    }
    // Kept for the life of the process, so a label rebuilt many times with the same name logs
    // once. A file that exists but is not a usable font ends up here too.
    static std::set<std::string> reported;
    if (reported.insert(fontFile).second) log("Label: font '%s' not found, using the system font", fontFile.c_str());
  }
  return systemFontPath();
}

// Each factory passes its setup as a callable that returns false when Node::init() fails.
template <typename Init>
Label* make(Init init) {
  return createRef(new Label(), init);
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  return make([&](Label* l) {
    l->_fontFile = fontFile;
    return l->initTTF(text, resolveFont(fontFile), fontSize, dimensions, hAlign, vAlign);
  });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  return make([&](Label* l) {
    // The name is only kept for getFontFile(); it plays no part in choosing the face.
    l->_fontFile = font;
    return l->initTTF(text, systemFontPath(), fontSize, dimensions, hAlign, vAlign);
  });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               int maxLineWidth) {
  BitmapFont* font = BitmapFont::getOrLoad(fntFile);
  // Checked before a Label is allocated, so an unreadable font costs nothing more than the lookup.
  if (font == nullptr) return nullptr;
  return make([&](Label* l) {
    if (!l->Node::init()) return false;
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    l->_kind = Kind::BMFONT;
    l->_fontFile = fntFile;
    l->_bmFont = font;
    l->_texture = font->getTexture();
    l->_hAlign = hAlign;
    l->_maxLineWidth = static_cast<float>(maxLineWidth);
    l->_text = text;
    l->relayout();
    return true;
  });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar) {
  // layoutGlyphs() divides by both cell sizes, so zero must not get past this point.
  if (itemWidth <= 0 || itemHeight <= 0) {
    log("Label: character atlas '%s' with empty cells", charMapFile.c_str());
    return nullptr;
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
  if (texture == nullptr) return nullptr;
  return make([&](Label* l) {
    if (!l->Node::init()) return false;
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    l->_kind = Kind::CHARMAP;
    l->_fontFile = charMapFile;
    l->_texture = texture;
    l->_itemWidth = itemWidth;
    l->_itemHeight = itemHeight;
    l->_startChar = startChar;
    // The text is still empty here, which gives a width of 0 and a height of one cell until
    // setString() is called.
    l->relayout();
    return true;
  });
}

bool Label::initTTF(const std::string& text, const std::string& fontPath, float size, const Size& dims,
                    TextHAlignment h, TextVAlignment v) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  _kind = Kind::TTF;
  _fontPath = fontPath;
  // Zero and negative sizes become 12, whereas setSystemFontSize() ignores them and keeps the
  // current size.
  _fontSize = size > 0 ? size : 12;
  _dimensions = dims;
  _hAlign = h;
  _vAlign = v;
  _text = text;
  relayout();
  return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float size, const Size& dims,
                        TextHAlignment h, TextVAlignment v) {
  _fontFile = fontFile;
  return initTTF(text, resolveFont(fontFile), size, dims, h, v);
}

void Label::setTTFFontFile(const std::string& fontFile) {
  // The comparison is with the name as given, not the resolved path, so setting the same name
  // again does not repeat the file lookup.
  if (_kind != Kind::TTF || fontFile == _fontFile) return;
  _fontFile = fontFile;
  _fontPath = resolveFont(fontFile);
  relayout();
}

void Label::setString(const std::string& text) {
  if (text == _text) return;
  _text = text;
  relayout();
}

// No relayout is needed: the ink in the texture is white and draw() multiplies this colour in.
void Label::setTextColor(const Color4B& color) { _textColor = color; }

void Label::setDimensions(float width, float height) {
  // Negative values become 0, which layoutTTF() reads as "no limit" for that side.
  _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
  relayout();
}

void Label::setMaxLineWidth(float width) {
  _maxLineWidth = std::max(0.0f, width);
  relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  if (h == _hAlign && v == _vAlign) return;
  _hAlign = h;
  _vAlign = v;
  relayout();
}

void Label::setAdditionalKerning(float space) {
  _kerning = space;
  relayout();
}

void Label::setSystemFontSize(float size) {
  if (size <= 0 || _kind != Kind::TTF) return;
  _fontSize = size;
  relayout();
}

void Label::relayout() {
  if (_kind == Kind::TTF) {
    layoutTTF();
  } else {
    layoutGlyphs();
  }
}

std::vector<std::string> Label::wrapParagraph(const std::string& paragraph, int width, int px) const {
  std::vector<std::string> lines;
  const std::vector<char32_t> cps = utf8ToCodepoints(paragraph);
  // A width of 0 or less means no wrapping. A paragraph that fits is returned untouched, so its
  // trailing spaces survive, unlike those of wrapped lines.
  if (width <= 0 || fontraster::measureLine(_fontPath, px, paragraph) <= width) {
    lines.push_back(paragraph);
    return lines;
  }
  // Break opportunities: after a space, and between two CJK characters (they need no spaces).
  size_t lineStart = 0;
  // Greedy filling: each pass takes as many code points as fit, then backs up to the last break
  // opportunity. The whole candidate is measured again at every step because shaping and font
  // fallback can make a line's width differ from the sum of its characters.
  while (lineStart < cps.size()) {
    size_t lastBreak = lineStart;
    size_t end = lineStart;
    while (end < cps.size()) {
      const size_t next = end + 1;
      const std::string candidate = codepointsToUtf8(cps, lineStart, next);
      // The second condition lets the first code point through even when it alone is too wide.
      // Without it such a line would stay empty and the outer loop would never advance.
      if (fontraster::measureLine(_fontPath, px, candidate) > width && end > lineStart) break;
      end = next;
      // A CJK character on either side is enough, so a line may also break between a Latin word
      // and a Han character.
      if (isBreakableSpace(cps[end - 1]) || isCjk(cps[end - 1]) || (end < cps.size() && isCjk(cps[end]))) {
        lastBreak = end;
      }
    }
    size_t cut = end;
    // With room for "hello wo" in "hello world", end is 8 and lastBreak is 6, so the cut falls at
    // 6 and "world" starts the next line. A single word that is too long has no break and is cut
    // at end. When the rest of the text fits, end is the cut and no backing up happens.
    if (end < cps.size() && lastBreak > lineStart) cut = lastBreak;
    std::string line = codepointsToUtf8(cps, lineStart, cut);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    // Spaces at the cut are dropped, so a wrapped line does not begin with an indent.
    lineStart = cut;
    while (lineStart < cps.size() && isBreakableSpace(cps[lineStart])) ++lineStart;
  }
  return lines;
}

void Label::layoutTTF() {
  // Text is rasterized at the screen's pixels per design point (a large or high-density window
  // shows sharp letters); layout sizes stay in design points.
  float scale = 1;
  if (GLView* view = Director::getInstance()->getGLView()) scale = view->getScaleX();
  // Rounded to quarter steps and held between 1 and 4: a view scale of 1.37 becomes round(5.48) /
  // 4 = 1.25.
  scale = std::clamp(std::round(scale * 4) / 4, 1.0f, 4.0f);
  _textScale = scale;
  const int px = static_cast<int>(std::lround(_fontSize * scale));
  const int lineHeight = fontraster::lineHeight(_fontPath, px);
  // The box width takes precedence over _maxLineWidth. When both are 0 the result is 0 and
  // wrapParagraph() does not wrap.
  const float wrapWidth = (_dimensions.width > 0 ? _dimensions.width : _maxLineWidth) * scale;
  _lines.clear();
  size_t start = 0;
  // Runs once more than there are line breaks, so "a\n" gives a second, empty paragraph and an
  // empty text still gives one.
  for (;;) {
    const size_t nl = _text.find('\n', start);
    const std::string paragraph = _text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    for (std::string& l : wrapParagraph(paragraph, static_cast<int>(wrapWidth), px)) _lines.push_back(std::move(l));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // Indexed like _lines. Empty lines keep an empty image but still count towards the text height.
  std::vector<Image> rendered(_lines.size());
  int widest = 0;
  for (size_t i = 0; i < _lines.size(); ++i) {
    if (_lines[i].empty()) continue;
    fontraster::renderLine(_fontPath, px, _lines[i], rendered[i]);
    widest = std::max(widest, rendered[i].width);
  }
  const int textHeight = lineHeight * static_cast<int>(_lines.size());
  const float boxW = _dimensions.width > 0 ? _dimensions.width : static_cast<float>(widest) / scale;
  const float boxH = _dimensions.height > 0 ? _dimensions.height : static_cast<float>(textHeight) / scale;
  // Set before the early return below, so a label with no ink still has a size: its dimensions
  // where given, otherwise the measured text.
  setContentSize(Size(boxW, boxH));
  _textRect = Rect::ZERO;
  if (_text.empty() || widest == 0) {
    _texture = nullptr;
    return;
  }
  // From here on, pixels of the text picture.
  const float boxWpx = boxW * scale, boxHpx = boxH * scale;
  Image image;
  // The 0.01 absorbs float error from dividing and multiplying by the scale: 100.004 gives 100
  // pixels, not 101. The minimum of 1 avoids an image without pixels.
  image.width = std::max(1, static_cast<int>(std::ceil(boxWpx - 0.01f)));
  image.height = std::max(1, static_cast<int>(std::ceil(boxHpx - 0.01f)));
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  // Measured downwards from the box's upper edge. It goes negative when centred or bottom-aligned
  // text is taller than the box, and the copy loop then clips the overflow.
  float top = 0;
  if (_vAlign == TextVAlignment::CENTER) top = (boxHpx - textHeight) / 2;
  if (_vAlign == TextVAlignment::BOTTOM) top = boxHpx - textHeight;
  // Starts inverted, so the first line with ink sets both ends.
  float minX = boxWpx, maxX = 0;
  for (size_t i = 0; i < rendered.size(); ++i) {
    const Image& line = rendered[i];
    if (line.empty() || _lines[i].empty()) continue;
    float x = 0;
    if (_hAlign == TextHAlignment::CENTER) x = (boxWpx - line.width) / 2;
    if (_hAlign == TextHAlignment::RIGHT) x = boxWpx - line.width;
    const int ox = static_cast<int>(std::lround(x));
    const int oy = static_cast<int>(std::lround(top)) + lineHeight * static_cast<int>(i);
    minX = std::min(minX, static_cast<float>(ox));
    maxX = std::max(maxX, static_cast<float>(ox + line.width));
    for (int y = 0; y < line.height; ++y) {
      const int dy = oy + y;
      if (dy < 0 || dy >= image.height) continue;
      for (int xx = 0; xx < line.width; ++xx) {
        const int dx = ox + xx;
        if (dx < 0 || dx >= image.width) continue;
        const uint8_t* src = line.at(xx, y);
        uint8_t* d = image.at(dx, dy);
        // Colour is white even where alpha is 0, so tinting works by multiplication alone. Taking
        // the larger alpha keeps a transparent pixel from erasing ink already there.
        d[0] = d[1] = d[2] = 255;
        d[3] = std::max(d[3], src[3]);
      }
    }
  }
  // Flips from pixels counted downwards to node space counted upwards. With a box of 100 pixels,
  // top 20, text height 40 and scale 2, the y is (100 - 20 - 40) / 2 = 20.
  _textRect = Rect(minX / scale, (boxHpx - top - static_cast<float>(textHeight)) / scale,
                   std::max(0.0f, maxX - minX) / scale, static_cast<float>(textHeight) / scale);
  // The texture is overwritten in place only while this label is its sole owner. Anyone else
  // holding it keeps the old picture, and the label gets a new one.
  if (_texture && _texture->getReferenceCount() == 1) {
    _texture->updateImage(std::move(image));
  } else {
    _texture = Texture2D::createWithImage(std::move(image));
  }
}

void Label::layoutGlyphs() {
  _glyphQuads.clear();
  _lines.clear();
  if (!_texture) return;
  const float tw = static_cast<float>(_texture->getPixelsWide());
  const float th = static_cast<float>(_texture->getPixelsHigh());
  const std::vector<char32_t> cps = utf8ToCodepoints(_text);
  if (_kind == Kind::CHARMAP) {
    // At least one column, so the remainder and division below stay defined for a picture narrower
    // than a cell.
    const int columns = std::max(1, static_cast<int>(tw) / _itemWidth);
    float pen = 0;
    size_t count = 0;
    for (char32_t c : cps) {
      if (c == '\n') continue;
      // With _startChar 48, the character '5' (53) has index 5; in an atlas of 4 columns that is
      // column 1, row 1.
      const int index = static_cast<int>(c) - _startChar;
      const int rows = static_cast<int>(th) / _itemHeight;
      if (index >= 0 && index < columns * rows) {
        const float u0 = static_cast<float>((index % columns) * _itemWidth);
        const float v0 = static_cast<float>((index / columns) * _itemHeight);
        _glyphQuads.insert(_glyphQuads.end(), {pen, 0, static_cast<float>(_itemWidth), static_cast<float>(_itemHeight),
                                               u0 / tw, v0 / th, (u0 + _itemWidth) / tw, (v0 + _itemHeight) / th});
      }
      // A character outside the atlas draws nothing but still takes up a cell. The bitmap font
      // branch instead skips unknown characters without advancing.
      pen += static_cast<float>(_itemWidth) + _kerning;
      ++count;
    }
    // Removes the extra space after the last character: three cells of 10 with kerning 2 bring the
    // pen to 36 and the width to 34.
    const float width = count > 0 ? pen - _kerning : 0;
    _lines.push_back(_text);
    setContentSize(Size(width, static_cast<float>(_itemHeight)));
    return;
  }
  // Bitmap font: lines laid out top-down, then shifted for the alignment.
  const float lineHeight = _bmFont->getLineHeight();
  struct Line {
    // Counted in glyphs, not floats. A line's quads run from here to the next line's firstQuad.
    size_t firstQuad;
    float width;
  };
  std::vector<Line> lines{{0, 0}};
  float pen = 0;
  char32_t prev = 0;
  int lineIndex = 0;
  std::string current;
  // Closes the line at the current pen, without the extra space after its last glyph. The caller
  // then starts the next line and resets pen and prev.
  auto endLine = [&] {
    lines.back().width = std::max(0.0f, pen - (pen > 0 ? _kerning : 0));
    _lines.push_back(current);
    current.clear();
  };
  for (char32_t c : cps) {
    if (c == '\n') {
      endLine();
      lines.push_back({_glyphQuads.size() / 8, 0});
      pen = 0;
      prev = 0;
      ++lineIndex;
      continue;
    }
    const BitmapFont::Glyph* g = _bmFont->glyph(c);
    if (g == nullptr) continue;
    // Wraps at the glyph that would overflow, not at word boundaries. Requiring pen > 0 keeps a
    // glyph wider than the limit from producing empty lines.
    if (_maxLineWidth > 0 && pen > 0 && pen + g->xAdvance > _maxLineWidth) {
      endLine();
      lines.push_back({_glyphQuads.size() / 8, 0});
      pen = 0;
      prev = 0;
      ++lineIndex;
    }
    pen += prev != 0 ? _bmFont->kerning(prev, c) : 0;
    // The first line's top is y = 0 and later lines go negative; the final pass lifts everything.
    // On the second of two lines, with line height 20 and yOffset 3, top is -23 and ends up at 17.
    const float top = -lineHeight * static_cast<float>(lineIndex) - g->yOffset;
    // Glyphs without a picture, typically the space, only move the pen.
    if (g->width > 0 && g->height > 0) {
      _glyphQuads.insert(_glyphQuads.end(), {pen + g->xOffset, top - g->height, g->width, g->height, g->x / tw,
                                             g->y / th, (g->x + g->width) / tw, (g->y + g->height) / th});
    }
    pen += g->xAdvance + _kerning;
    prev = c;
    current += codepointsToUtf8({c});
  }
  endLine();
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const float height = lineHeight * static_cast<float>(lines.size());
  // A second pass, because the widest line and the total height are known only once all lines are
  // laid out.
  for (size_t i = 0; i < lines.size(); ++i) {
    float shift = 0;
    if (_hAlign == TextHAlignment::CENTER) shift = (widest - lines[i].width) / 2;
    if (_hAlign == TextHAlignment::RIGHT) shift = widest - lines[i].width;
    const size_t end = i + 1 < lines.size() ? lines[i + 1].firstQuad : _glyphQuads.size() / 8;
    for (size_t q = lines[i].firstQuad; q < end; ++q) {
      _glyphQuads[q * 8] += shift;
      _glyphQuads[q * 8 + 1] += height;  // from "below the top line" to "above the bottom edge"
    }
  }
  setContentSize(Size(widest, height));
}

void Label::draw(Renderer* renderer, const AffineTransform& transform) {
  if (renderer == nullptr || !_texture) return;
  Color4B color = displayedColor4B(this);
  if (_kind == Kind::TTF) {
    // Channel product in 0..255, where 255 leaves the other factor unchanged: 200 with 128 gives
    // 100.
    color.r = static_cast<uint8_t>(color.r * _textColor.r / 255);
    color.g = static_cast<uint8_t>(color.g * _textColor.g / 255);
    color.b = static_cast<uint8_t>(color.b * _textColor.b / 255);
    color.a = static_cast<uint8_t>(color.a * _textColor.a / 255);
    if (color.a == 0) return;
    const Size& size = getContentSize();
    RenderVertex quad[4];
    // The text picture has _textScale pixels per design point; its size is the box rounded up.
    const float w = static_cast<float>(_texture->getPixelsWide()) / _textScale;
    const float h = static_cast<float>(_texture->getPixelsHigh()) / _textScale;
    // Aligned with the top of the content box, so any fraction of a pixel gained by rounding up
    // hangs below its bottom edge.
    const Rect area(0, size.height - h, w, h);
    buildQuad(quad, transform, area, QuadUv(), color);
    renderer->drawQuad(_texture.get(), quad, BlendMode::Normal);
    return;
  }
  if (color.a == 0 || _glyphQuads.empty()) return;
  const size_t count = _glyphQuads.size() / 8;
  std::vector<RenderVertex> vertices;
  vertices.reserve(count * 6);
  for (size_t i = 0; i < count; ++i) {
    const float* g = &_glyphQuads[i * 8];
    QuadUv uv;
    // Corners 0 and 1 are the bottom pair, 2 and 3 the top pair. The bottom takes the larger v
    // because v counts down the picture.
    uv.u[0] = uv.u[2] = g[4];
    uv.u[1] = uv.u[3] = g[6];
    uv.v[0] = uv.v[1] = g[7];
    uv.v[2] = uv.v[3] = g[5];
    RenderVertex q[4];
    buildQuad(q, transform, Rect(g[0], g[1], g[2], g[3]), uv, color);
    // Two triangles sharing the edge between corners 1 and 2, which makes the six vertices per
    // glyph reserved above.
    for (int k : {0, 1, 2, 2, 1, 3}) vertices.push_back(q[k]);
  }
  renderer->drawGeometry(_texture.get(), vertices.data(), vertices.size(), nullptr, 0, BlendMode::Normal);
}

void Label::describe(JsonWriter& writer) const {
  Node::describe(writer);
  writer.field("text", _text);
}

}  // namespace engine
