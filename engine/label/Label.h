#pragma once
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class BitmapFont;
struct RenderVertex;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text on the screen, from a TrueType font (with fallback fonts for scripts it lacks), a bitmap
// font, a character atlas (fixed cells, consecutive codes) or the system font. Anchor (0.5, 0.5).
// With dimensions the text wraps at the width and aligns in the box; without, the content size
// is the text's own size.
class Label : public Node {
 public:
  enum class Kind { TTF, BMFONT, CHARMAP };

  // Never null for a readable font; a missing font file falls back to the system font (logged once).
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                              TextVAlignment vAlign = TextVAlignment::TOP);
  // A system font name ("sans", "Arial", ...) maps to the machine's sans-serif face.
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlign = TextHAlignment::LEFT,
                                     TextVAlignment vAlign = TextVAlignment::TOP);
  // Null when the font file or its page cannot be read.
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0);
  // Cells of itemWidth x itemHeight, row by row, the first holding startChar. Null without the picture.
  static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);

  virtual void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  Kind getKind() const { return _kind; }

  // Colour of a TTF label's ink (multiplied with the node colour).
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return _textColor; }
  void setDimensions(float width, float height);
  Size getDimensions() const { return _dimensions; }
  void setWidth(float width) { setDimensions(width, _dimensions.height); }
  void setMaxLineWidth(float width);
  void setAlignment(TextHAlignment h) { setAlignment(h, _vAlign); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, _vAlign); }
  void setVerticalAlignment(TextVAlignment v) { setAlignment(_hAlign, v); }
  TextHAlignment getHorizontalAlignment() const { return _hAlign; }
  TextVAlignment getVerticalAlignment() const { return _vAlign; }
  // Extra space after every character (bitmap and atlas labels) in points.
  void setAdditionalKerning(float space);
  float getAdditionalKerning() const { return _kerning; }
  void setSystemFontSize(float size);
  float getFontSize() const { return _fontSize; }
  const std::string& getFontFile() const { return _fontFile; }
  // Switches a TTF label to another font file (resolved like createWithTTF's) and lays it out again.
  void setTTFFontFile(const std::string& fontFile);
  int getStringNumLines() const { return static_cast<int>(_lines.size()); }
  // The laid-out lines of a TTF label (after wrapping).
  const std::vector<std::string>& getLines() const { return _lines; }
  // Where the ink of the text sits, in node space (TTF labels; empty when nothing is drawn).
  Rect getTextRect() const { return _textRect; }

  void draw(Renderer* renderer, const AffineTransform& transform) override;
  void describe(JsonWriter& writer) const override;

 public:
  Label() = default;

 protected:
  bool initTTF(const std::string& text, const std::string& fontPath, float size, const Size& dims, TextHAlignment h,
               TextVAlignment v);
  // As createWithTTF does it: the font file is kept as given and resolved like a resource.
  bool initWithTTF(const std::string& text, const std::string& fontFile, float size, const Size& dims,
                   TextHAlignment h, TextVAlignment v);
  void relayout();
  void layoutTTF();
  void layoutGlyphs();
  // width and px in text pixels (design points times the text scale).
  std::vector<std::string> wrapParagraph(const std::string& paragraph, int width, int px) const;

 private:
  Kind _kind = Kind::TTF;
  std::string _text;
  std::string _fontFile;   // as given
  std::string _fontPath;   // resolved file for the rasterizer
  float _fontSize = 12;
  Size _dimensions;
  float _maxLineWidth = 0;
  TextHAlignment _hAlign = TextHAlignment::LEFT;
  TextVAlignment _vAlign = TextVAlignment::TOP;
  Color4B _textColor = Color4B(255, 255, 255, 255);
  float _kerning = 0;
  std::vector<std::string> _lines;
  Rect _textRect;
  float _textScale = 1;  // text picture pixels per design point
  RefPtr<Texture2D> _texture;  // TTF: the rendered text; atlas kinds: the glyph picture
  RefPtr<BitmapFont> _bmFont;
  int _itemWidth = 0, _itemHeight = 0, _startChar = 0;
  std::vector<float> _glyphQuads;  // atlas kinds: x, y, w, h, u0, v0, u1, v1 per glyph
};

}  // namespace engine
