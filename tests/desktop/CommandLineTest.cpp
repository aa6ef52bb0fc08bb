/*
 * Checks how command line arguments become DesktopOptions, and that bad ones are refused with an
 * error text. The tests go through a small helper that supplies the program name.
 */
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

// Takes the list by value, so the program name can be put in front as argv[0] without touching the
// caller's vector.
static bool parse(std::vector<const char*> args, DesktopOptions& o, std::string& error) {
    args.insert(args.begin(), "ombrelune");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(CommandLineTest, EveryOptionIsRead) {
    DesktopOptions o;
    std::string error;
    // Covers both spellings of a value, "--data-dir /tmp/d" and "--assets=/a", and the largest
    // unsigned 32-bit seed.
    ASSERT_TRUE(parse({"--headless", "--driver", "--data-dir", "/tmp/d", "--assets=/a", "--lang", "zh", "--country",
                       "CN", "--seed", "4294967295", "--window", "720x1280"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.driver);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.lang, "zh");
    EXPECT_EQ(o.country, "CN");
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
}

TEST(CommandLineTest, BadValuesAreRefusedWithAReason) {
    // Among these, 4294967296 is one above the largest seed, "0x5" has a zero width, "--data-dir"
    // lacks its value, and the last pair combines two modes that exclude each other.
    const std::vector<std::vector<const char*>> bad = {
        {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "12abc"}, {"--window", "720"},
        {"--window", "0x5"}, {"--data-dir"},       {"--frobnicate"},     {"--driver", "--demo"},
    };
    for (const auto& args : bad) {
        DesktopOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CommandLineTest, PlayTakesAPositiveSongId) {
    DesktopOptions o;
    std::string error;
    EXPECT_FALSE(o.playId.has_value());
    ASSERT_TRUE(parse({"--play", "142"}, o, error)) << error;
    ASSERT_TRUE(o.playId.has_value());
    EXPECT_EQ(*o.playId, 142);
    // Zero and negative ids are refused, as is 2147483648, one more than a 32-bit int can hold.
    for (const char* bad : {"0", "-3", "x", "2147483648"}) {
        DesktopOptions other;
        EXPECT_FALSE(parse({"--play", bad}, other, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
