#include "tests/support/TestClock.h"

namespace enginetest {

std::time_t localNoon(int year, int month, int day) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = 12;
    parts.tm_isdst = -1;  // let the C library decide whether summer time applies that day
    return std::mktime(&parts);
}

}  // namespace enginetest
