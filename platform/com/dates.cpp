/*
 * Converts between calendar fields and a count of days by way of chrono's day arithmetic. The
 * whole part is the distance from kDayZero and the fraction is the time of day, which takes the
 * sign of the whole part on the way out and loses it on the way in. Neither function writes its
 * result before every check has passed.
 */
#include "com/dates.h"

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono;

constexpr sys_days kDayZero = 1899y / December / 30;
constexpr sys_days kFirstDay = 100y / January / 1;
constexpr sys_days kLastDay = 9999y / December / 31;
constexpr double kMillisecondsPerDay = milliseconds(days(1)).count();

}  // namespace

BOOL SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* date) noexcept {
    // Month and day are bounded before chrono's narrow types hold them, where 260 could pass for
    // 4. Zeros and days such as 30 February are left to ok().
    if (!time || !date || time->wYear < 100 || time->wYear > 9999 || time->wMonth > 12 || time->wDay > 31) return FALSE;
    if (time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59 || time->wMilliseconds > 999) return FALSE;
    const year_month_day calendar = year(time->wYear) / month(time->wMonth) / day(time->wDay);
    if (!calendar.ok()) return FALSE;

    // For 29 December 1899, 06:00, this is -1, and the clock's 21,600,000 ms are 0.25 of a day:
    // -1.25.
    const auto whole = static_cast<double>((sys_days(calendar) - kDayZero).count());
    const milliseconds clock =
        hours(time->wHour) + minutes(time->wMinute) + seconds(time->wSecond) + milliseconds(time->wMilliseconds);
    *date = whole + std::copysign(static_cast<double>(clock.count()) / kMillisecondsPerDay, whole);
    return TRUE;
}

BOOL VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) noexcept {
    constexpr double kFarOutOfRange = 1e7;
    // Written as a negation so that NaN is refused too, before llround sees it.
    if (!time || !(std::abs(date) < kFarOutOfRange)) return FALSE;

    double whole = 0;
    const double fraction = std::abs(std::modf(date, &whole));
    const auto moment =
        kDayZero + days(std::llround(whole)) + milliseconds(std::llround(fraction * kMillisecondsPerDay));
    // Taken after rounding, since a fraction just below 1 can round up to the next midnight; the
    // range check then sees that day.
    const sys_days midnight = floor<days>(moment);
    if (midnight < kFirstDay || midnight > kLastDay) return FALSE;

    const year_month_day calendar = midnight;
    const hh_mm_ss clock(moment - midnight);
    const auto word = [](auto number) { return static_cast<WORD>(number); };
    *time = {word(int{calendar.year()}),     word(unsigned{calendar.month()}), word(weekday(midnight).c_encoding()),
             word(unsigned{calendar.day()}), word(clock.hours().count()),      word(clock.minutes().count()),
             word(clock.seconds().count()),  word(clock.subseconds().count())};
    return TRUE;
}
