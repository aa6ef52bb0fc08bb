#pragma once

#include <ctime>

namespace enginetest {

// Noon local time of that date: far enough from midnight that a time-zone or daylight-saving shift
// never moves it to another calendar day.
std::time_t localNoon(int year, int month, int day);

}  // namespace enginetest
