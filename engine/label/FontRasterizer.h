#pragma once
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Turns one line of UTF-8 text into pixels with a TrueType font. Code points that the font
// lacks come from the fallback fonts, in order; runs of right-to-left script are shaped and
// laid out right to left. Main thread only (the font library keeps per-font state).
namespace fontraster {

struct FallbackFont {
  std::string path;
  int faceIndex = 0;
};

// The system fonts consulted after the label's own font (the ones found on this machine).
const std::vector<FallbackFont>& fallbackFonts();

// False when the file is missing or not a font.
bool isFontUsable(const std::string& path);
// Line advance in pixels for the font at that pixel size.
int lineHeight(const std::string& path, int pixelSize);
// Width in pixels of the laid-out line.
int measureLine(const std::string& path, int pixelSize, const std::string& utf8);
// White ink, alpha = coverage; the image is measureLine() x lineHeight() (at least 1 x 1).
bool renderLine(const std::string& path, int pixelSize, const std::string& utf8, Image& out);
// Code points of the text (spaces and line breaks aside) that neither the font nor any fallback
// font has, which would show as boxes.
int countMissingGlyphs(const std::string& path, const std::string& utf8);
// Releases every open font (tests and program exit).
void closeAll();

}  // namespace fontraster
}  // namespace engine
