#pragma once

#include <string>

namespace engine {

// UTF-8 <-> UTF-16 as Java strings hold text. Malformed input becomes U+FFFD instead of being
// passed on, since a JVM aborts on malformed "modified UTF-8" under its checked JNI mode.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

}  // namespace engine
