#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one shared MT19937 of the engine and the game.
std::mt19937& getRandomEngine();
void seedRandom(uint32_t seed);
// Uniform integer in 0..2147483647.
int32_t random();
// Uniform integer in [min, max]; min when max < min.
int randomInt(int min, int max);
// Uniform float in [0, 1).
float random01();
// Uniform float in [-1, 1).
float randomMinus1To1();

}  // namespace engine
