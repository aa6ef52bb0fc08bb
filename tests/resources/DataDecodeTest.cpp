/*
 * Runs qev_DataDecodeFun over byte buffers built in memory: those that end in the twelve-byte mark
 * must come back shorter and XORed with the key, the others unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/DataDecode.h"

namespace {

std::vector<unsigned char> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The mark is appended after the XOR, so it stays readable whatever the key is.
std::vector<unsigned char> encode(const std::string& plain, int key) {
    std::vector<unsigned char> out;
    for (char c : plain) {
        out.push_back(static_cast<unsigned char>(c) ^ static_cast<unsigned char>(key & 0xFF));
    }
    for (char c : std::string("dataencrypto")) {
        out.push_back(static_cast<unsigned char>(c));
    }
    return out;
}

// The buffer is decoded in place and the new length comes back through size, so the result is cut
// to that length. Taking data by value keeps the caller's bytes intact.
std::string decode(std::vector<unsigned char> data, int key) {
    uint64_t size = data.size();
    qev_DataDecodeFun("any.png", data.data(), &size, key);
    return std::string(data.begin(), data.begin() + static_cast<long>(size));
}

TEST(DataDecode, EncodedFilesLoseTheMarkAndTheXor) {
    // Only the low 8 bits of the key take part.
    EXPECT_EQ(decode(encode("\x89PNG picture", 0x1234), 0x34), "\x89PNG picture");
    EXPECT_EQ(decode(encode("\x89PNG picture", 0x1234), 0x5534), "\x89PNG picture");
    EXPECT_EQ(decode(encode("", 7), 7), "");
}

TEST(DataDecode, PlainAndShortFilesPassThrough) {
    EXPECT_EQ(decode(bytes("\x89PNG plain file"), 9), "\x89PNG plain file");
    EXPECT_EQ(decode(bytes("dataencrypt"), 9), "dataencrypt");  // 11 bytes: shorter than the mark
    // The length of 14 is given because the zero byte would otherwise end the string early.
    std::string zeroInMark("xx" "dataencr\0pto", 14);
    EXPECT_EQ(decode(bytes(zeroInMark), 9), zeroInMark);
    EXPECT_EQ(decode(bytes("xxDATAENCRYPTO"), 9), "xxDATAENCRYPTO");
}

}  // namespace
