/*
 * Checks the codec's two entry points, tavoSaveData for encoding and tavoParseData for decoding,
 * against known Base64 texts, random bytes and damaged input. Expected encodings come from
 * fromStandard, which translates standard Base64 through tavoCodecAlphabet(), while the alphabet
 * itself is compared with the value in the settings text. The decoder cases mostly cut or splice
 * encoder output, so they hold for whichever alphabet is configured.
 */
#include "song/TavoCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

namespace {

constexpr const char* kStandardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The codec is Base64 with its characters permuted: a standard Base64 text maps onto ours
// character by character, which gives an oracle independent of our encoder.
std::string fromStandard(const std::string& standard)
{
    const std::string from = kStandardAlphabet;
    const std::string to = tavoCodecAlphabet();
    std::string out;
    // Looks up each character's index in the standard alphabet and takes ours at that index: 'Z'
    // is 25 and 'g' is 32, so "Zg==" becomes to[25], to[32], "==". The input must hold only
    // alphabet characters and '=', since a failed find would index far outside the string.
    for (char c : standard)
        out += c == '=' ? '=' : to[from.find(c)];
    return out;
}

std::string alphabetFromBuildSettings()
{
    std::ifstream in(std::string(OMBRELUNE_SOURCE_DIR) + "/settings/build.txt");
    std::string line;
    // rfind with position 0 matches only at the start of the line; 15 is the length of
    // "CODEC_ALPHABET=".
    while (std::getline(in, line))
        if (line.rfind("CODEC_ALPHABET=", 0) == 0)
            return line.substr(15);
    // A missing settings file also ends here, and the caller's size check reports it.
    return {};
}

} // namespace

TEST(TavoCodec, AlphabetIsTheBuildSetting)
{
    const std::string alphabet = alphabetFromBuildSettings();
    ASSERT_EQ(alphabet.size(), 64u);
    EXPECT_EQ(alphabet, tavoCodecAlphabet());
}

TEST(TavoCodec, EncodesLikeBase64WithItsOwnAlphabet)
{
    // RFC 4648 test vectors.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, standard] : cases) {
        SCOPED_TRACE(plain);
        const std::string encoded = tavoSaveData(plain);
        EXPECT_EQ(encoded, fromStandard(standard));
        EXPECT_EQ(tavoParseData(encoded), plain);
    }
}

TEST(TavoCodec, PaddingFollowsTheFinalGroup)
{
    EXPECT_EQ(tavoSaveData("abc").size(), 4u);
    EXPECT_EQ(tavoSaveData("abc").find('='), std::string::npos);
    // Two bytes are 16 bits and need three 6-bit characters, so one pad fills the group; one byte
    // needs two characters and two pads.
    const std::string two = tavoSaveData("ab");
    EXPECT_EQ(two.size(), 4u);
    EXPECT_EQ(two.substr(3), "=");
    EXPECT_NE(two[2], '=');
    const std::string one = tavoSaveData("a");
    EXPECT_EQ(one.substr(2), "==");
    EXPECT_EQ(tavoSaveData(nullptr, 5), "");
}

TEST(TavoCodec, RoundTripsEveryByteValueAndLength)
{
    // The fixed seed repeats the same bytes on each run, and the lengths 0 to 69 cover all three
    // remainders of a 3-byte group.
    std::mt19937 rng(7);
    for (std::size_t length = 0; length < 70; ++length) {
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i)
            bytes += static_cast<char>(rng() & 0xff);
        EXPECT_EQ(tavoParseData(tavoSaveData(bytes)), bytes) << "length " << length;
    }
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(tavoParseData(tavoSaveData(all)), all);
}

TEST(TavoCodec, DecoderStopsAtPaddingAndForeignCharacters)
{
    const std::string word = tavoSaveData("foobar"); // two full groups
    const std::string head = tavoSaveData("foo");
    // The zero byte is built with std::string(1, '\0') because a literal would end at it.
    const struct {
        std::string text;
        std::string decoded;
    } cases[] = {
        {head + "=" + tavoSaveData("bar"), "foo"},
        {head + " " + tavoSaveData("bar"), "foo"},
        {head + "\n" + tavoSaveData("bar"), "foo"},
        {head + "-" + tavoSaveData("bar"), "foo"},
        {head + std::string(1, '\0') + tavoSaveData("bar"), "foo"},
        {word, "foobar"},
        {"", ""},
        {"=" + word, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tavoParseData(c.text), c.decoded) << c.text;
}

TEST(TavoCodec, ShortFinalGroupsYieldTheirLeadingBytes)
{
    // Three bytes fill the group without padding, so each cut below removes real data: three
    // characters carry 18 bits, enough for two bytes.
    const std::string full = tavoSaveData("xyz");
    // Without their padding, 2 and 3 characters still give 1 and 2 bytes; 1 character gives none.
    EXPECT_EQ(tavoParseData(tavoSaveData("x").substr(0, 2)), "x");
    EXPECT_EQ(tavoParseData(tavoSaveData("xy").substr(0, 3)), "xy");
    EXPECT_EQ(tavoParseData(full.substr(0, 1)), "");
    EXPECT_EQ(tavoParseData(full + full.substr(0, 1)), "xyz");
    EXPECT_EQ(tavoParseData(full.substr(0, 3)), "xy");
}
