/*
 * Turns bytes into text and back, three bytes to four characters of six bits each. The compiler
 * checks the alphabet and inverts it into the decode table, so both directions work from the same
 * string. The encoder pads a short last group with '='; the decoder stops at that sign and
 * recovers the bytes the partial group still holds.
 */
#include "song/TavoCodec.h"

#include <array>
#include <cstdint>
#include <string_view>

#ifndef OMBRELUNE_CODEC_ALPHABET
#error "OMBRELUNE_CODEC_ALPHABET must come from settings/build.txt"
#endif

namespace {

constexpr std::string_view kAlphabet = OMBRELUNE_CODEC_ALPHABET;

constexpr bool isAcceptedChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

constexpr bool alphabetIsValid()
{
    // The accepted set has 26 + 26 + 10 + 2 = 64 characters, so 64 distinct accepted ones use up
    // the whole set.
    if (kAlphabet.size() != 64)
        return false;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        if (!isAcceptedChar(kAlphabet[i]))
            return false;
        for (std::size_t j = i + 1; j < kAlphabet.size(); ++j)
            if (kAlphabet[i] == kAlphabet[j])
                return false;
    }
    return true;
}
// A bad alphabet would silently corrupt every stored value, so it is rejected at build time.
static_assert(alphabetIsValid(), "CODEC_ALPHABET must hold 64 distinct characters of A-Z a-z 0-9 + /");

// Characters of the accepted set that are not in the alphabet decode as 255 (they cannot occur
// with a valid alphabet, but the rule is part of the format).
constexpr std::array<std::uint8_t, 256> makeDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table)
        v = 255;
    // The index goes through unsigned char because a plain char may be negative.
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}
constexpr std::array<std::uint8_t, 256> kDecode = makeDecodeTable();

} // namespace

const char* tavoCodecAlphabet()
{
    return OMBRELUNE_CODEC_ALPHABET;
}

std::string tavoSaveData(const unsigned char* data, std::size_t length)
{
    std::string out;
    if (data == nullptr || length == 0)
        return out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // Bytes 1, 2, 3 make 0x010203, which splits into the alphabet indexes 0, 16, 8 and 3.
        const std::uint32_t v = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 0x3f];
        out += kAlphabet[(v >> 12) & 0x3f];
        out += kAlphabet[(v >> 6) & 0x3f];
        out += kAlphabet[v & 0x3f];
    }
    const std::size_t rest = length - i;
    if (rest == 1) {
        // Eight bits fill one character and the top two bits of the next; the other four stay
        // zero. Byte 0xFF gives indexes 63 and 48.
        const std::uint32_t v = std::uint32_t(data[i]) << 16;
        out += kAlphabet[(v >> 18) & 0x3f];
        out += kAlphabet[(v >> 12) & 0x3f];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 0x3f];
        out += kAlphabet[(v >> 12) & 0x3f];
        out += kAlphabet[(v >> 6) & 0x3f];
        out += '=';
    }
    return out;
}

std::string tavoSaveData(const std::string& bytes)
{
    return tavoSaveData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string tavoParseData(const std::string& text)
{
    std::string out;
    // The extra 2 covers a partial last group, which yields at most two bytes.
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned group[4];
    int filled = 0;
    for (const char c : text) {
        if (c == '=' || !isAcceptedChar(c))
            break;
        group[filled++] = kDecode[static_cast<unsigned char>(c)];
        if (filled == 4) {
            // Each byte is kept modulo 256, so an unknown character's 255 garbles only its group.
            out += static_cast<char>(((group[0] << 2) + ((group[1] & 0x30) >> 4)) & 0xff);
            // Indexes 0, 16, 8, 3 come back as the bytes 1, 2, 3.
            out += static_cast<char>((((group[1] & 0x0f) << 4) + ((group[2] & 0x3c) >> 2)) & 0xff);
            out += static_cast<char>((((group[2] & 0x03) << 6) + group[3]) & 0xff);
            filled = 0;
        }
    }
    // Two leftover characters hold one byte and three hold two. A single one carries only six bits
    // and is dropped.
    if (filled >= 2)
        out += static_cast<char>(((group[0] << 2) + ((group[1] & 0x30) >> 4)) & 0xff);
    if (filled == 3)
        out += static_cast<char>((((group[1] & 0x0f) << 4) + ((group[2] & 0x3c) >> 2)) & 0xff);
    return out;
}
