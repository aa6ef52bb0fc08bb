#include "engine/java/Utf16.h"

#include <gtest/gtest.h>

using engine::utf16ToUtf8;
using engine::utf8ToUtf16;

TEST(Utf16, RoundTripsTextOfEveryLength)
{
    // One, two, three and four byte characters, and an embedded NUL, which "modified UTF-8"
    // would have encoded differently.
    const std::string texts[] = {"", "plain", "Ünïcødé", "日本語のテキスト", "piano 🎹 emoji", std::string("a\0b", 3)};
    for (const std::string& text : texts)
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text) << text;
    EXPECT_EQ(utf8ToUtf16("🎹").size(), 2u);  // a surrogate pair
    EXPECT_EQ(utf8ToUtf16("é"), std::u16string(u"é"));
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters)
{
    EXPECT_EQ(utf8ToUtf16("a\xFF" "b"), std::u16string(u"a\uFFFDb"));
    EXPECT_EQ(utf8ToUtf16("\xC3"), std::u16string(u"\uFFFD"));              // truncated
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), std::u16string(u"\uFFFD\uFFFD"));    // overlong
    EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), std::u16string(u"\uFFFD"));      // encoded surrogate
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // lone surrogate
}
