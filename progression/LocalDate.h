#pragma once

#include <ctime>
#include <functional>

// A calendar date in local time, as the game stores dates: the full year, month 1 to 12, day of
// the month and day of the year (0 to 365). "Now" comes from the system clock unless a test has
// installed its own.
struct LocalDate {
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    int dayOfYear = 0;

    static LocalDate today();
    static LocalDate fromTime(std::time_t time);
    // Null restores the system clock.
    static void setClock(std::function<std::time_t()> now);

    // Days from (year, dayOfYear) to `to`: the day difference plus 365 for each year the first
    // lies earlier. Leap years are not counted, and a later year counts as the same one.
    static int daysBetween(int year, int dayOfYear, const LocalDate& to);
};
