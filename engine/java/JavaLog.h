#pragma once

namespace engine {

// One log line from the Java bridge.
void javaLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
