/*
 * Converts a time_t to local calendar fields and counts days between dates; today() asks the
 * replaceable clock first and the system second.
 */
#include "progression/LocalDate.h"

#include <utility>

namespace {

std::function<std::time_t()>& clockOverride() {
    static std::function<std::time_t()> now;
    return now;
}

}  // namespace

LocalDate LocalDate::fromTime(std::time_t time) {
    std::tm parts{};
    localtime_r(&time, &parts);
    LocalDate date;
    date.year = parts.tm_year + 1900;
    date.month = parts.tm_mon + 1;
    date.dayOfMonth = parts.tm_mday;
    date.dayOfYear = parts.tm_yday;
    return date;
}

LocalDate LocalDate::today() {
    const auto& now = clockOverride();
    return fromTime(now ? now() : std::time(nullptr));
}

void LocalDate::setClock(std::function<std::time_t()> now) { clockOverride() = std::move(now); }

// From day 364 of 2023 to day 0 of 2024 gives 0 + 365 - 364 = 1. Within one year, an earlier `to`
// gives a negative result.
int LocalDate::daysBetween(int year, int dayOfYear, const LocalDate& to) {
    const int years = year < to.year ? to.year - year : 0;
    return to.dayOfYear + 365 * years - dayOfYear;
}
