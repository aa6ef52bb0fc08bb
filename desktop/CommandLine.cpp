/*
 * Turns the argument list into a DesktopOptions, one argument at a time from left to right.
 * Options with a value share one helper that finds it, and the numeric ones check its range before
 * they store it. The first bad argument ends the parse, so options read before it keep their new
 * values; a repeated option ends with its last value.
 */
#include "desktop/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// Accepts a decimal number from 0 to max and leaves out untouched on failure. Empty text is turned
// down first, since strtoull would give 0 for it; so is a leading minus, which strtoull takes and
// negates in unsigned arithmetic.
bool parseUnsigned(const std::string& text, unsigned long long max, unsigned long long& out) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v > max) return false;
    out = v;
    return true;
}
}  // namespace

const char* commandLineUsage() {
    return "usage: ombrelune [--headless] [--driver | --demo [--demo-seconds S]] [--window WxH]\n"
           "                 [--data-dir DIR] [--assets DIR] [--lang CODE] [--country CODE] [--seed N]\n"
           "                 [--no-ads] [--play ID]\n";
}

bool parseCommandLine(int argc, const char* const* argv, DesktopOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        // Both "--opt value" and "--opt=value".
        size_t eq = arg.find('=');
        // Only a double dash allows the inline form, so -h=1 stays whole and ends as an unknown
        // option.
        bool inlineValue = arg.rfind("--", 0) == 0 && eq != std::string::npos;
        if (inlineValue) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Moving i here makes the loop skip the value. Whatever follows is taken, so "--lang
            // --demo" sets the language to "--demo".
            value = argv[++i];
            return true;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--driver") {
            options.driver = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--no-ads") {
            options.noAds = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data-dir") {
            if (!takeValue()) return false;
            options.dataDir = value;
        } else if (arg == "--assets") {
            if (!takeValue()) return false;
            options.assetsDir = value;
        } else if (arg == "--lang") {
            if (!takeValue()) return false;
            options.lang = value;
        } else if (arg == "--country") {
            if (!takeValue()) return false;
            options.country = value;
        } else if (arg == "--seed") {
            if (!takeValue()) return false;
            unsigned long long seed = 0;
            if (!parseUnsigned(value, 0xffffffffULL, seed)) {
                error = "--seed needs a number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            options.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--demo-seconds") {
            if (!takeValue()) return false;
            char* end = nullptr;
            double s = std::strtod(value.c_str(), &end);
            // Written as !(s >= 0) to turn down NaN as well, which strtod can return and for which
            // s < 0 would be false.
            if (!end || *end != '\0' || !(s >= 0) || s > 3600) {
                error = "--demo-seconds needs a number of seconds up to 3600, not '" + value + "'";
                return false;
            }
            options.demoSeconds = s;
        } else if (arg == "--play") {
            if (!takeValue()) return false;
            unsigned long long id = 0;
            if (!parseUnsigned(value, 0x7fffffffULL, id) || id == 0) {
                error = "--play needs a song id from 1 to 2147483647, not '" + value + "'";
                return false;
            }
            options.playId = static_cast<int>(id);
        } else if (arg == "--window") {
            if (!takeValue()) return false;
            size_t x = value.find_first_of("xX");
            unsigned long long w = 0, h = 0;
            // For 720x1280 the split gives 720 and 1280. "x1280" fails on its empty left half, and
            // "1x2x3" on the second x, where the number stops.
            if (x == std::string::npos || !parseUnsigned(value.substr(0, x), 16384, w) ||
                !parseUnsigned(value.substr(x + 1), 16384, h) || w == 0 || h == 0) {
                error = "--window needs WIDTHxHEIGHT, not '" + value + "'";
                return false;
            }
            options.windowWidth = static_cast<int>(w);
            options.windowHeight = static_cast<int>(h);
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (options.driver && options.demo) {
        error = "--driver and --demo exclude each other";
        return false;
    }
    return true;
}
