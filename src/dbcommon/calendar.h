// The database components' calendar.
//
// Day 0 is 1 January -4713. The calendar is Julian up to 4 October 1582 and Gregorian from the next day,
// which is 15 October. The year -1 is followed by the year 1.

#pragma once

#include "win32/types.h"

namespace hxlov {

struct CalendarDate {
    int year;
    int month;
    int day;
    bool operator==(const CalendarDate&) const = default;
};

struct TimeOfDay {
    int hour;
    int minute;
    int second;
    bool operator==(const TimeOfDay&) const = default;
};

/// Does not validate. The year must fit 16 bits.
LONG DayNumberFromDate(int year, int month, int day) noexcept;
CalendarDate DateFromDayNumber(LONG dayNumber) noexcept;

bool IsLeapYear(int year) noexcept;
/// 0 for a month outside 1 to 12.
int DaysInMonth(int month, int year) noexcept;

/// Whether there is such a day, in the years -4713 to 32767.
bool IsValidDate(int year, int month, int day) noexcept;

constexpr LONG SecondsFromTime(int hour, int minute, int second) noexcept { return (hour * 60 + minute) * 60 + second; }
constexpr TimeOfDay TimeFromSeconds(LONG seconds) noexcept {
    return {seconds / 60 / 60, seconds / 60 % 60, seconds % 60};
}

}  // namespace hxlov
