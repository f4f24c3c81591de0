/*
 * Converts between calendar dates and day numbers, and tells which dates exist, across the change
 * from the Julian to the Gregorian calendar. The conversions do no checking, so a caller with an
 * uncertain date asks IsValidDate first. That check rests on DaysInMonth, which in turn rests on
 * IsLeapYear. The functions keep no state, and the two conversions must change together, as each
 * undoes the other.
 */
#include "dbcommon/calendar.h"

#include <array>
#include <limits>

#include "diagnostics/log_source.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"dbtypes"};

constexpr int kFirstYear = -4713;
constexpr int kLastYear = std::numeric_limits<SHORT>::max();
constexpr int kReformYear = 1582;

// Dates written as the number YYYYMMDD.
constexpr LONGLONG kLastJulianDate = 1582'10'04;
constexpr LONGLONG kFirstGregorianDate = 1582'10'15;

// Julian day numbers, which are one more than ours.
constexpr LONGLONG kFirstGregorianDay = 2299161;
constexpr LONGLONG kFirstDayOfYearOne = 1721424;

constexpr double kDaysPerYear = 365.25;
constexpr double kDaysPerMonth = 30.6001;

// Puts dates in calendar order as plain numbers. Months 13 and 14, which DayNumberFromDate uses,
// keep that order too.
constexpr LONGLONG asNumber(LONGLONG year, LONGLONG month, LONGLONG day) noexcept {
    return year * 10000 + month * 100 + day;
}

constexpr LONGLONG whole(double number) noexcept { return static_cast<LONGLONG>(number); }
constexpr double real(LONGLONG number) noexcept { return static_cast<double>(number); }

}  // namespace

// Both conversions are the astronomers' formulas, in which a year begins in March and so ends with its leap day.

LONG DayNumberFromDate(int year, int month, int day) noexcept {
    // There is no year 0, so -1 becomes 0 and the years can be counted without a gap.
    if (year < 0) ++year;
    if (month < 3) {
        --year;
        month += 12;
    }
    LONGLONG correction = 0;
    // 15 October 1582 gives century 15 and the correction 2 - 15 + 3 = -10. The sum is 577825 +
    // 336 + 15 + 1720994 - 10 = 2299160, one more than for 4 October, which gets no correction.
    if (asNumber(year, month, day) >= kFirstGregorianDate) {
        const int century = year / 100;
        correction = 2 - century + century / 4;
    }
    return static_cast<LONG>(whole(kDaysPerYear * year) + whole(kDaysPerMonth * (month + 1)) + day + 1720994 +
                             correction);
}

CalendarDate DateFromDayNumber(LONG dayNumber) noexcept {
    LONGLONG julianDay = LONGLONG{dayNumber} + 1;
    if (julianDay >= kFirstGregorianDay) {
        const LONGLONG centuries = whole((real(julianDay) - 1867216.25) / 36524.25);
        // Puts back the days that the Gregorian calendar left out, so that the rest can calculate
        // as if the date were Julian.
        julianDay += 1 + centuries - centuries / 4;
    }
    // The smaller offset moves dates before the year 1 back by a year, past the missing year 0.
    // Day number 1721422 becomes 1721423 + 1158 = 1722581, which gives 4715 for years and 31
    // December -1 as the date.
    const LONGLONG days = julianDay + (julianDay < kFirstDayOfYearOne ? 1158 : 1524);
    const LONGLONG years = whole((real(days) - 122.1) / kDaysPerYear);
    const LONGLONG daysInYear = days - whole(kDaysPerYear * real(years));
    const LONGLONG months = whole(real(daysInYear) / kDaysPerMonth);

    const LONGLONG day = daysInYear - whole(kDaysPerMonth * real(months));
    // Months run from 4 for March to 15 for February, so 14 and 15 belong to the next calendar
    // year.
    const LONGLONG month = months < 14 ? months - 1 : months - 13;
    const LONGLONG year = month > 2 ? years - 4716 : years - 4715;
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

bool IsLeapYear(int year) noexcept {
    kLog.assertThat(year >= kFirstYear, "year >= -4713");
    // The century rule starts with the reform: 1500 is a leap year, 1700 is not. Negative years
    // are tested as written, so -4 is a leap year.
    return year % 4 == 0 && (year < kReformYear || year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int month, int year) noexcept {
    constexpr std::array kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > std::ssize(kDays)) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) noexcept {
    // The year is tested before DaysInMonth is called, which keeps IsLeapYear's assertion
    // satisfied. A month out of range has 0 days, so no day passes.
    if (year < kFirstYear || year > kLastYear || year == 0 || day < 1 || day > DaysInMonth(month, year)) return false;
    const LONGLONG date = asNumber(year, month, day);
    // Rejects 5 to 14 October 1582, the days that were skipped.
    return date <= kLastJulianDate || date >= kFirstGregorianDate;
}

}  // namespace hxlov
