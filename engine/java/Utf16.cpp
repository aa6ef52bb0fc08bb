/*
 * Converts between UTF-8 and UTF-16 by decoding one code point at a time and encoding it again.
 * utf8ToUtf16 checks the lead byte, the continuation bytes and the value's range; utf16ToUtf8
 * joins surrogate pairs and leaves the byte layout to appendUtf8. Neither reports failure, and an
 * embedded NUL passes as an ordinary character.
 */
#include "engine/java/Utf16.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The thresholds pick the shortest form: U+20AC is below 0x10000 and becomes E2 82 AC. Surrogates
// are not checked here, so the caller must have replaced them.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = kReplacement;
        // These defaults serve bytes that cannot start a sequence, such as a stray 0x80, or 0xC0
        // and 0xF5: one replacement, one byte consumed.
        size_t length = 1;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xF4) {
            const size_t need = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t value = lead & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
            size_t k = 1;
            for (; k < need && i + k < n; ++k) {
                const unsigned char c = static_cast<unsigned char>(utf8[i + k]);
                if ((c & 0xC0) != 0x80)
                    break;
                value = (value << 6) | (c & 0x3F);
            }
            // A value below the minimum for its length is overlong: E0 80 80 decodes to 0 and is
            // refused, as are encoded surrogates.
            const char32_t minimum = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
            if (k == need && value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                cp = value;
                length = need;
            } else {
                // k stops at the byte that broke the sequence, so that byte is read again as a
                // lead: E2 82 41 gives U+FFFD and then A.
                length = k;  // skip the broken sequence as one replacement character
            }
        }
        i += length;
        if (cp >= 0x10000) {
            // The remaining 20 bits are split ten to each surrogate: U+1F600 leaves 0xF600, which
            // gives D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            // The low surrogate is already part of cp; without this step it would be read again as
            // a lone one.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // a lone surrogate has no UTF-8 form
        }
        appendUtf8(out, cp);
    }
    return out;
}

}  // namespace engine
