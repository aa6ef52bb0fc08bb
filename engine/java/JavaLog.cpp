/*
 * Formats printf-style arguments into a 512-byte stack buffer, cutting longer text at 511
 * characters, and passes the result on as a %s argument so that percent signs in it stay literal.
 */
#include "engine/java/JavaLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

void javaLog(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log("%s", line);
}

}  // namespace engine
