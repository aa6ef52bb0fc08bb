/*
 * Formats a printf-style line, then under one mutex writes it to stderr and passes it to the
 * capture hook. Mutex, hook and flag are function-local statics created on first use, so logging
 * also works during static initialisation.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// The texture loader thread logs too, so the hook and the flag are guarded.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::function<void(const std::string&)>& captureHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
bool& toStderr() {
    static bool enabled = true;
    return enabled;
}
}  // namespace

void log(const char* format, ...) {
    char stackBuffer[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so the second pass for long lines needs its own copy.
    va_copy(copy, args);
    int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    std::string line;
    if (needed < 0) {
        line = format;
    } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        // needed leaves out the terminating zero: a 600-character line takes 601 bytes.
        std::vector<char> big(static_cast<size_t>(needed) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        line.assign(big.data(), static_cast<size_t>(needed));
    }
    va_end(copy);

    std::lock_guard<std::mutex> lock(logMutex());
    if (toStderr()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (captureHook()) {
        // Runs with the mutex held, so the hook must not call log or the setters: std::mutex is
        // not recursive.
        captureHook()(line);
    }
}

void setLogCapture(std::function<void(const std::string&)> capture) {
    std::lock_guard<std::mutex> lock(logMutex());
    captureHook() = std::move(capture);
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(logMutex());
    toStderr() = enabled;
}

}  // namespace engine
