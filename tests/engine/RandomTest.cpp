/*
 * Seeds the engine's shared random generator and checks that its sequence repeats and that its
 * helpers stay in range.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(RandomTest, SequenceIsReproducibleFromASeed) {
    seedRandom(2018);
    std::vector<int32_t> first;
    for (int i = 0; i < 100; ++i) first.push_back(engine::random());
    seedRandom(2018);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(engine::random(), first[static_cast<size_t>(i)]);
    seedRandom(2019);
    EXPECT_NE(engine::random(), first[0]);
    // The values are the generator's 32-bit output without its lowest bit.
    std::mt19937 reference(2018);
    // Dropping one bit leaves 31, so the cast to int32_t cannot turn negative.
    EXPECT_EQ(first[0], static_cast<int32_t>(reference() >> 1));
}

TEST(RandomTest, RangesHold) {
    seedRandom(7);
    bool sawHigh = false;
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 20000; ++i) {
        int32_t r = engine::random();
        ASSERT_GE(r, 0);
        sawHigh |= r > 2000000000;
        float f = random01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        int col = randomInt(0, 3);
        ASSERT_GE(col, 0);
        ASSERT_LE(col, 3);
        ++counts[col];
    }
    EXPECT_TRUE(sawHigh);
    // 20000 draws over four values give about 5000 each; 400 is more than six standard deviations
    // (about 61).
    for (int c : counts) EXPECT_NEAR(c, 5000, 400);
    EXPECT_EQ(randomInt(5, 5), 5);
    // With the bounds reversed, the first one comes back.
    EXPECT_EQ(randomInt(5, 1), 5);
}
