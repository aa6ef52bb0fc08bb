#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/label/FontRasterizer.h"
#include "engine/label/Utf8.h"

namespace engine {
namespace fontraster {

namespace {

bool fileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

struct FontKey {
  std::string path;
  int face;
  int size;
  bool operator<(const FontKey& o) const {
    if (path != o.path) return path < o.path;
    if (face != o.face) return face < o.face;
    return size < o.size;
  }
};

std::map<FontKey, TTF_Font*>& openFonts() {
  static std::map<FontKey, TTF_Font*> fonts;
  return fonts;
}

bool initLibrary() {
  if (TTF_WasInit() != 0) return true;
  if (TTF_Init() != 0) {
    log("fonts: cannot start the font library: %s", TTF_GetError());
    return false;
  }
  // The font table exists before the exit handler is registered, so the handler runs first.
  openFonts();
  std::atexit([] {
    closeAll();
    TTF_Quit();
  });
  return true;
}

TTF_Font* openFont(const std::string& path, int face, int size) {
  if (!initLibrary()) return nullptr;
  size = std::max(1, size);
  FontKey key{path, face, size};
  auto& fonts = openFonts();
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  TTF_Font* font = fileExists(path) ? TTF_OpenFontIndex(path.c_str(), size, face) : nullptr;
  if (font == nullptr) {
    static std::set<std::string> reported;
    if (reported.insert(path).second) log("fonts: cannot open %s", path.c_str());
  }
  fonts[key] = font;  // a failed open is remembered too, so it is not retried every frame
  return font;
}

// One stretch of text drawn with one font in one direction.
struct Run {
  TTF_Font* font = nullptr;
  bool rtl = false;
  std::string text;
};

// The label's font first, then the fallbacks; a code point goes to the first font that has it.
std::vector<TTF_Font*> fontChain(const std::string& path, int size) {
  std::vector<TTF_Font*> chain;
  if (TTF_Font* own = openFont(path, 0, size)) chain.push_back(own);
  for (const FallbackFont& f : fallbackFonts()) {
    if (TTF_Font* font = openFont(f.path, f.faceIndex, size)) chain.push_back(font);
  }
  return chain;
}

bool isNeutral(char32_t c) { return c < 0x80 ? !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) : false; }

std::vector<Run> splitRuns(const std::string& path, int size, const std::string& utf8, bool& paragraphRtl) {
  std::vector<Run> runs;
  const std::vector<TTF_Font*> chain = fontChain(path, size);
  paragraphRtl = false;
  if (chain.empty()) return runs;
  const std::vector<char32_t> cps = utf8ToCodepoints(utf8);
  for (char32_t c : cps) {
    if (isRightToLeft(c)) {
      paragraphRtl = true;
      break;
    }
    if (!isNeutral(c)) break;
  }
  TTF_Font* current = nullptr;
  bool currentRtl = false;
  bool currentNumber = false;
  std::vector<char32_t> pending;
  auto flush = [&] {
    if (pending.empty() || current == nullptr) return;
    runs.push_back(Run{current, currentRtl, codepointsToUtf8(pending)});
    pending.clear();
  };
  auto isDigit = [](char32_t c) {
    // Western, Arabic-Indic and Persian digits: numbers read left to right in every script.
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
  };
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == '\n' || c == '\r') continue;
    const bool digit = isDigit(c);
    // A separator between two digits ("1.5", "1,000") belongs to the number.
    const bool inNumber = digit || (currentNumber && (c == '.' || c == ',' || c == ':') && i + 1 < cps.size() &&
                                    isDigit(cps[i + 1]));
    const bool neutral = !inNumber && isNeutral(c);
    TTF_Font* pick = nullptr;
    // Neutral characters stay with the running font so that spaces do not split a phrase.
    if (current != nullptr && (neutral || inNumber) && TTF_GlyphIsProvided32(current, c)) {
      pick = current;
    } else {
      for (TTF_Font* f : chain) {
        if (TTF_GlyphIsProvided32(f, c)) {
          pick = f;
          break;
        }
      }
      if (pick == nullptr) pick = chain.front();  // the font's own missing-glyph box
    }
    // Numbers run left to right; a neutral after a number takes the paragraph's direction (a
    // space between an Arabic word and a number sits between them, not at the line's end);
    // other neutrals follow the run they are in.
    bool rtl;
    if (inNumber) {
      rtl = false;
    } else if (neutral) {
      rtl = currentNumber ? paragraphRtl : currentRtl;
    } else {
      rtl = isRightToLeft(c);
    }
    if (pick != current || rtl != currentRtl || inNumber != currentNumber) {
      flush();
      current = pick;
      currentRtl = rtl;
      currentNumber = inNumber;
    }
    pending.push_back(c);
  }
  flush();
  for (Run& r : runs) {
    TTF_SetFontDirection(r.font, r.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(r.font, r.rtl ? "Arab" : "Latn");
  }
  // In a right-to-left paragraph the runs read from the right.
  if (paragraphRtl) std::reverse(runs.begin(), runs.end());
  return runs;
}

int runWidth(const Run& run) {
  TTF_SetFontDirection(run.font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(run.font, run.rtl ? "Arab" : "Latn");
  int w = 0, h = 0;
  if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

const std::vector<FallbackFont>& fallbackFonts() {
  static const std::vector<FallbackFont> fonts = [] {
    // Latin, Cyrillic, Greek and Vietnamese first, then Arabic script (Persian included), Thai,
    // then one pan-CJK face (Simplified Chinese forms; Japanese kana and Korean hangul are in it too).
    const FallbackFont candidates[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
        {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
        {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf", 0},
        {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", 0},
        {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
        {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", 0},
    };
    std::vector<FallbackFont> found;
    for (const FallbackFont& f : candidates) {
      if (fileExists(f.path)) found.push_back(f);
    }
    if (found.empty()) log("fonts: no fallback fonts found; text outside the label's font shows boxes");
    return found;
  }();
  return fonts;
}

bool isFontUsable(const std::string& path) { return openFont(path, 0, 12) != nullptr; }

int lineHeight(const std::string& path, int pixelSize) {
  TTF_Font* font = openFont(path, 0, pixelSize);
  if (font == nullptr && !fallbackFonts().empty()) {
    font = openFont(fallbackFonts().front().path, fallbackFonts().front().faceIndex, pixelSize);
  }
  return font != nullptr ? std::max(1, TTF_FontHeight(font)) : std::max(1, pixelSize);
}

int measureLine(const std::string& path, int pixelSize, const std::string& utf8) {
  bool rtl = false;
  int width = 0;
  for (const Run& run : splitRuns(path, pixelSize, utf8, rtl)) width += runWidth(run);
  return width;
}

bool renderLine(const std::string& path, int pixelSize, const std::string& utf8, Image& out) {
  bool rtl = false;
  std::vector<Run> runs = splitRuns(path, pixelSize, utf8, rtl);
  const int height = lineHeight(path, pixelSize);
  TTF_Font* primary = openFont(path, 0, pixelSize);
  const int baseline = primary != nullptr ? TTF_FontAscent(primary) : height * 4 / 5;
  int width = 0;
  for (const Run& run : runs) width += runWidth(run);
  Image image;
  image.width = std::max(1, width);
  image.height = height;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
  }
  int penX = 0;
  for (const Run& run : runs) {
    const int w = runWidth(run);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (glyphs == nullptr) {
      penX += w;
      continue;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (rgba == nullptr) {
      penX += w;
      continue;
    }
    // Fallback fonts have their own ascent; sit every run on the label font's baseline.
    const int top = baseline - TTF_FontAscent(run.font);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
      const int dy = top + y;
      if (dy < 0 || dy >= image.height) continue;
      const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        const int dx = penX + x;
        if (dx < 0 || dx >= image.width) continue;
        uint8_t* d = image.at(dx, dy);
        d[3] = std::max(d[3], src[x * 4 + 3]);
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    penX += w;
  }
  out = std::move(image);
  return true;
}

int countMissingGlyphs(const std::string& path, const std::string& utf8) {
  const std::vector<TTF_Font*> chain = fontChain(path, 16);
  int missing = 0;
  for (char32_t c : utf8ToCodepoints(utf8)) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    bool found = false;
    for (TTF_Font* f : chain) {
      if (TTF_GlyphIsProvided32(f, c)) {
        found = true;
        break;
      }
    }
    missing += found ? 0 : 1;
  }
  return missing;
}

void closeAll() {
  for (auto& entry : openFonts()) {
    if (entry.second != nullptr) TTF_CloseFont(entry.second);
  }
  openFonts().clear();
}

}  // namespace fontraster
}  // namespace engine
