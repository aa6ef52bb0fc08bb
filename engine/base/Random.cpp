#include "engine/base/Random.h"

namespace engine {

std::mt19937& getRandomEngine() {
    // Fixed default seed: a run without --seed is seeded by the program, tests seed explicitly.
    static std::mt19937 generator(5489u);
    return generator;
}

void seedRandom(uint32_t seed) { getRandomEngine().seed(seed); }

int32_t random() {
    // Dropping the low bit of the 32-bit output keeps every value equally likely and is the same on every
    // standard library, unlike std::uniform_int_distribution.
    return static_cast<int32_t>(getRandomEngine()() >> 1);
}

int randomInt(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<int64_t>(static_cast<uint64_t>(random()) % span));
}

float random01() {
    return static_cast<float>(getRandomEngine()() >> 8) * (1.0f / 16777216.0f);
}

float randomMinus1To1() { return random01() * 2.0f - 1.0f; }

}  // namespace engine
