#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Code points of a UTF-8 text; a malformed byte becomes U+FFFD so that broken data still lays out.
std::vector<char32_t> utf8ToCodepoints(const std::string& text);
std::string codepointsToUtf8(const std::vector<char32_t>& codepoints, size_t begin = 0, size_t end = SIZE_MAX);
// Hebrew, Arabic, Syriac, Thaana, N'Ko and their presentation forms.
bool isRightToLeft(char32_t c);
bool isBreakableSpace(char32_t c);
// Han, kana, hangul: a line may break between any two of them.
bool isCjk(char32_t c);

}  // namespace engine
