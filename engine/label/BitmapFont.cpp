/*
 * Loads bitmap fonts from line-based text descriptions and answers glyph and kerning lookups.
 * getOrLoad tries the cache by file name, reads the file on a miss and hands the text to
 * createFromText, which parses it line by line and then loads the page picture. Only a font with
 * glyphs, a page name and a texture is returned and cached. Failures give nullptr and are not
 * remembered, so the next request tries again.
 */
#include "engine/label/BitmapFont.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

std::map<std::string, RefPtr<BitmapFont>>& cache() {
  static std::map<std::string, RefPtr<BitmapFont>> fonts;
  return fonts;
}

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t eq = line.find('=', i);
    // Without another equals sign the rest of the line holds no pair, so leftover words are
    // ignored.
    if (eq == std::string::npos) break;
    const std::string key = line.substr(i, eq - i);
    size_t j = eq + 1;
    std::string value;
    if (j < line.size() && line[j] == '"') {
      // A quoted value may contain spaces, as in file="my font.png". If the closing quote is
      // absent, the value runs to the end of the line.
      const size_t close = line.find('"', j + 1);
      value = line.substr(j + 1, close == std::string::npos ? std::string::npos : close - j - 1);
      j = close == std::string::npos ? line.size() : close + 1;
    } else {
      const size_t sp = line.find(' ', j);
      value = line.substr(j, sp == std::string::npos ? std::string::npos : sp - j);
      j = sp == std::string::npos ? line.size() : sp;
    }
    // "key" may carry the leading word of the line ("char id"); keep its last word.
    const size_t space = key.find_last_of(' ');
    out[space == std::string::npos ? key : key.substr(space + 1)] = value;
    i = j;
  }
  return out;
}

// A missing key and text that atof cannot read both give 0, so an incomplete line still produces
// an entry.
float f(const std::map<std::string, std::string>& m, const char* key) {
  auto it = m.find(key);
  return it == m.end() ? 0.0f : static_cast<float>(std::atof(it->second.c_str()));
}

}  // namespace

BitmapFont* BitmapFont::getOrLoad(const std::string& fntFile) {
  auto it = cache().find(fntFile);
  if (it != cache().end()) return it->second.get();
  const std::string text = FileUtils::getInstance()->getStringFromFile(fntFile);
  if (text.empty()) {
    log("BitmapFont: cannot read '%s'", fntFile.c_str());
    return nullptr;
  }
  BitmapFont* font = createFromText(text, fntFile);
  if (font == nullptr) return nullptr;
  cache()[fntFile] = font;
  return font;
}

// Drops the cache's references; a raw pointer from getOrLoad should not be used afterwards unless
// its user holds a reference too.
void BitmapFont::clearCache() { cache().clear(); }

BitmapFont* BitmapFont::createFromText(const std::string& text, const std::string& fntFile) {
  auto* font = new BitmapFont();
  // Autoreleased at once, so the failure returns below need no cleanup of their own.
  font->autorelease();
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the newline, so a file with CRLF endings would otherwise leave a
    // carriage return in the line's last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t sp = line.find(' ');
    const std::string tag = line.substr(0, sp);
    const auto m = fields(line);
    if (tag == "common") {
      font->_lineHeight = f(m, "lineHeight");
      font->_base = f(m, "base");
    } else if (tag == "page") {
      auto file = m.find("file");
      // Only the first page with a file name counts, because the font holds a single texture.
      if (file != m.end() && font->_pageFile.empty()) font->_pageFile = file->second;
    } else if (tag == "char") {
      Glyph g;
      g.x = f(m, "x");
      g.y = f(m, "y");
      g.width = f(m, "width");
      g.height = f(m, "height");
      g.xOffset = f(m, "xoffset");
      g.yOffset = f(m, "yoffset");
      g.xAdvance = f(m, "xadvance");
      // The id passes through a float, which is exact up to 16777216 and so covers Unicode's
      // highest code point, 1114111. A repeated id replaces the earlier glyph.
      font->_glyphs[static_cast<char32_t>(f(m, "id"))] = g;
    } else if (tag == "kerning") {
      // The key is an ordered pair: an amount for A then V says nothing about V then A.
      font->_kerning[{static_cast<char32_t>(f(m, "first")), static_cast<char32_t>(f(m, "second"))}] = f(m, "amount");
    }
  }
  if (font->_glyphs.empty() || font->_pageFile.empty()) {
    log("BitmapFont: '%s' has no glyphs or no page", fntFile.c_str());
    return nullptr;
  }
  // The page name is relative to the description: fonts/a.fnt with page a.png loads fonts/a.png.
  // Without a slash the name is used as it is.
  const size_t slash = fntFile.find_last_of('/');
  const std::string page = (slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1)) + font->_pageFile;
  font->_texture = TextureCache::getInstance()->addImage(page);
  if (!font->_texture) {
    log("BitmapFont: '%s' has no page picture '%s'", fntFile.c_str(), page.c_str());
    return nullptr;
  }
  return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t code) const {
  // The pointer refers to the font's own table, so it must not outlive the font.
  auto it = _glyphs.find(code);
  return it == _glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
  // A pair without an entry gives 0, so callers can add the result to an advance without testing
  // it.
  auto it = _kerning.find({first, second});
  return it == _kerning.end() ? 0.0f : it->second;
}

}  // namespace engine
