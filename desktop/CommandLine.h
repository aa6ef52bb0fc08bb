#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Options every run of the desktop program accepts.
struct DesktopOptions {
    std::string dataDir;    // --data-dir DIR: user-defaults file and writable path
    std::string assetsDir;  // --assets DIR: resource root
    std::string lang;       // --lang CODE: overrides the locale's language
    std::string country;    // --country CODE: overrides the locale's country
    std::optional<uint32_t> seed;  // --seed N: the shared random generator
    bool headless = false;  // --headless: no window
    bool driver = false;    // --driver: JSON commands on stdin, answers on stdout
    bool demo = false;      // --demo: play by itself for a while and print a summary
    double demoSeconds = 0.0;  // --demo-seconds S: stop the demo after S seconds (0: when the run ends)
    std::optional<int> playId;  // --play ID: start a run of that song at once (default: the first song)
    int windowWidth = 0;    // --window WxH: window frame size in points (0: the game's default)
    int windowHeight = 0;
    bool noAds = false;     // --no-ads: the desktop Java side never loads a video or interstitial
    bool help = false;      // --help
};

// Parses argv into options. On a bad option returns false with `error` saying why.
bool parseCommandLine(int argc, const char* const* argv, DesktopOptions& options, std::string& error);
const char* commandLineUsage();
