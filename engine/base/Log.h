#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style line to stderr (a newline is added). Lines also go to the capture hook when one is set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every logged line without its newline; pass nullptr to remove. Tests use it to check reports.
void setLogCapture(std::function<void(const std::string&)> capture);
// Turns the stderr copy off (tests that expect noisy failures keep their output readable).
void setLogToStderr(bool enabled);

}  // namespace engine
