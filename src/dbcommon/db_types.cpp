/*
 * Converts the database components' date-time to and from SYSTEMTIME and the OLE DATE, and their
 * 96-bit integer to and from DECIMAL. A date-time holds a day number, the second of the day and
 * nanoseconds, with separate marks for no date and no time. Calendar dates pass through
 * validDayNumber, which turns one that does not exist into kNoDate. The DATE conversions work on
 * day and time separately, because a negative DATE counts its time away from zero.
 */
#include "dbcommon/db_types.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "com/dates.h"
#include "diagnostics/log_source.h"
#include "tavlib/date_time.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"dbtypes"};

/// 30 December 1899, the DATE 0.
constexpr LONG kOleEpoch = 2415018;
constexpr LONG kSecondsPerDay = 86400;
constexpr LONG kMillisecondsPerSecond = 1000;
constexpr LONG kNanosecondsPerMillisecond = 1'000'000;

LONG validDayNumber(int year, int month, int day) noexcept {
    return IsValidDate(year, month, day) ? DayNumberFromDate(year, month, day) : DbDateTime::kNoDate;
}

// A DATE is Gregorian all the way back, so before the epoch a day is carried over by its name, not its number.

DATE oleDayOf(LONG dayNumber) noexcept {
    // From the epoch on both calendars agree, so the numbers differ only by a constant.
    if (dayNumber >= kOleEpoch) return dayNumber - kOleEpoch;
    // Also catches kNoDate. A year below 1 must not go further, as SYSTEMTIME has an unsigned
    // year.
    if (DateFromDayNumber(dayNumber).year < 1) return kNoOleDate;
    const SYSTEMTIME midnight = DbDateTime(dayNumber, 0, 0).ToSystemTime();
    DATE day = 0;
    return SystemTimeToVariantTime(&midnight, &day) ? day : kNoOleDate;
}

LONG dayNumberOf(DATE oleDay) noexcept {
    constexpr DATE kLastDay = std::numeric_limits<LONG>::max() - kOleEpoch - 1;  // Leaves room for a carry.
    if (oleDay >= 0) return oleDay <= kLastDay ? static_cast<LONG>(oleDay) + kOleEpoch : DbDateTime::kNoDate;
    SYSTEMTIME time{};
    // kNoOleDate lies within the range of a DATE, so without this test it would come out as a day
    // in the year 102.
    if (oleDay == kNoOleDate || !VariantTimeToSystemTime(oleDay, &time)) return DbDateTime::kNoDate;
    // A DATE has days that this calendar skips, such as 10 October 1582. They become kNoDate.
    return validDayNumber(time.wYear, time.wMonth, time.wDay);
}

}  // namespace

// Only the date is validated. A date that does not exist still leaves the given time in place.
DbDateTime::DbDateTime(int year, int month, int day, int hour, int minute, int second, LONG fraction) noexcept
    : DbDateTime(validDayNumber(year, month, day), SecondsFromTime(hour, minute, second), fraction) {}

LONG DbDateTime::SetDate(int year, int month, int day) noexcept { return dayNumber = validDayNumber(year, month, day); }

LONG DbDateTime::GetMilliseconds() const noexcept { return nanoseconds / kNanosecondsPerMillisecond; }

void DbDateTime::FromSystemTime(const SYSTEMTIME& time) noexcept {
    // The cast restores a negative year, which ToSystemTime stores as an unsigned word.
    SetDate(static_cast<SHORT>(time.wYear), time.wMonth, time.wDay);
    SetTime(time.wHour, time.wMinute, time.wSecond);
    nanoseconds = static_cast<LONG>(LONGLONG{time.wMilliseconds} * kNanosecondsPerMillisecond);
}

// Anything finer than a millisecond is dropped, not rounded.
SYSTEMTIME DbDateTime::ToSystemTime() const noexcept {
    const auto word = [](int number) { return static_cast<WORD>(number); };
    const auto [year, month, day] = GetDate();
    const auto [hour, minute, second] = GetTime();
    return {word(year), word(month), 0, word(day), word(hour), word(minute), word(second), word(GetMilliseconds())};
}

void DbDateTime::SetToNow() noexcept {
    constexpr auto kLocal = Tavlib301::STimeZone::TZ_Local;
    // The clock is read once, so all the fields belong to the same instant even at the turn of a
    // second or a day.
    const auto now = Tavlib301::SDateTime::GetCurrentDateTime();
    FromSystemTime({now.GetYear(kLocal), now.GetMonth(kLocal), 0, now.GetDay(kLocal), now.GetHour(kLocal),
                    now.GetMinute(kLocal), now.GetSecond(kLocal), now.GetMillisecond(kLocal)});
}

void DbDateTime::SetToToday() noexcept {
    SetToNow();
    secondsOfDay = 0;
    nanoseconds = 0;
}

void DbDateTime::FromOleDate(DATE date) noexcept {
    // An infinite value or NaN is treated as no date. The time part then comes out as 0, not as
    // kNoTime.
    if (!std::isfinite(date)) date = kNoOleDate;
    DATE day = 0;
    // The nudge keeps a whole second from falling just short of itself.
    const double seconds = (std::abs(std::modf(date, &day)) + 0x1p-53) * kSecondsPerDay;
    double wholeSeconds = 0;
    const auto milliseconds =
        static_cast<LONG>(std::floor(std::modf(seconds, &wholeSeconds) * kMillisecondsPerSecond + 0.5));

    dayNumber = dayNumberOf(day);
    // Rounding can give 1000 milliseconds, which carry into the seconds and then into the day. For
    // 0.9999999999 the 86399 seconds become 86400, so the result is the next day at 0 seconds.
    secondsOfDay = static_cast<LONG>(wholeSeconds) + milliseconds / kMillisecondsPerSecond;
    nanoseconds = milliseconds % kMillisecondsPerSecond * kNanosecondsPerMillisecond;
    // A carry added to kNoDate would turn it into a real day.
    if (dayNumber != kNoDate) dayNumber += secondsOfDay / kSecondsPerDay;
    secondsOfDay %= kSecondsPerDay;
}

DATE DateTimeToOleDate(const DbDateTime& dateTime) noexcept {
    const DATE day = oleDayOf(dateTime.dayNumber);
    // Without this, the mark -1 would be counted as a second before midnight.
    if (dateTime.secondsOfDay == DbDateTime::kNoTime) return day;
    const double time = (dateTime.nanoseconds * 1e-9 + dateTime.secondsOfDay) / kSecondsPerDay;
    // Before the epoch the time is subtracted, the reverse of what FromOleDate reads: day -1 at
    // 06:00 gives -1.25.
    if (day >= 0) return day + time;
    // The last instant must not round to the whole number below, which is the day before.
    return time < 1 ? std::max(day - time, std::nextafter(day - 1, day)) : day - time;
}

DECIMAL DbInteger96::ToDecimal() const noexcept {
    // The three parts are digits to the base 2^32, so a middle part of 1 with the others 0 stands
    // for 4294967296.
    return {.scale = 0, .sign = 0, .Hi32 = high, .Mid32 = middle, .Lo32 = low};
}

void DbInteger96::FromDecimal(const DECIMAL& oleDecimal) noexcept {
    kLog.assertThat(oleDecimal.scale == 0, "VV_SIGNSCALE(oleDecimal, scale) == 0");
    kLog.assertThat(oleDecimal.sign == 0, "VV_SIGNSCALE(oleDecimal, sign) == 0");
    *this = {oleDecimal.Hi32, oleDecimal.Mid32, oleDecimal.Lo32};
}

}  // namespace hxlov
