#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A bitmap font in the common text ".fnt" format (info, common, page, char and kerning lines),
// single page.
class BitmapFont : public Ref {
 public:
  struct Glyph {
    float x = 0, y = 0, width = 0, height = 0;  // in the page, pixels from the top-left
    float xOffset = 0, yOffset = 0, xAdvance = 0;
  };

  // Cached by file name; null (and a log line) when the file or its page cannot be read.
  static BitmapFont* getOrLoad(const std::string& fntFile);
  static void clearCache();
  // Parses .fnt text; the page file is looked up next to fntFile.
  static BitmapFont* createFromText(const std::string& text, const std::string& fntFile);

  const Glyph* glyph(char32_t code) const;
  float kerning(char32_t first, char32_t second) const;
  float getLineHeight() const { return _lineHeight; }
  float getBase() const { return _base; }
  Texture2D* getTexture() const { return _texture.get(); }
  const std::string& getPageFile() const { return _pageFile; }
  size_t getGlyphCount() const { return _glyphs.size(); }

 private:
  BitmapFont() = default;
  std::map<char32_t, Glyph> _glyphs;
  std::map<std::pair<char32_t, char32_t>, float> _kerning;
  float _lineHeight = 0, _base = 0;
  std::string _pageFile;
  RefPtr<Texture2D> _texture;
};

}  // namespace engine
