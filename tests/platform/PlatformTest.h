#pragma once

#include <string>
#include <vector>

#include "engine/java/InProcessJava.h"
#include "tests/support/EngineTest.h"

// A headless engine plus an in-process Java side that the test fills with stand-in methods; the
// platform singletons start fresh in every test.
class PlatformTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a stand-in static method that answers `answer` (void for "V" methods).
    void define(const std::string& classPath, const std::string& method, const std::string& signature,
                engine::JavaValue answer = engine::JavaValue());
    // "method(args)" of each call the Java side received since the last take, found or not.
    std::vector<std::string> takeCalls(const std::string& classPath);
    std::vector<std::string> alertTitles();

    engine::InProcessJava java;
};

// Frames of 1/60 s in `seconds`, as the manual clock counts them.
constexpr int frames(double seconds)
{
    return static_cast<int>(seconds * 60.0 + 0.5);
}
