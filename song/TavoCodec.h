#pragma once

#include <cstddef>
#include <string>

// The text codec shared by song files and the wallet's stored values: Base64 framing with the
// build's own 64-character alphabet (OMBRELUNE_CODEC_ALPHABET). Stored data depends on the exact
// rules, so writer and reader must never drift apart.

// Encodes `length` bytes; an empty input gives "".
std::string tavoSaveData(const unsigned char* data, std::size_t length);
std::string tavoSaveData(const std::string& bytes);

// Decodes up to the end, the first '=' or the first character outside letters, digits, '+' and '/'.
// Never fails: malformed input yields fewer or different bytes.
std::string tavoParseData(const std::string& text);

// The alphabet this build encodes with.
const char* tavoCodecAlphabet();
