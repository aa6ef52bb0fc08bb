#include "engine/java/JavaLog.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void javaLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace engine
