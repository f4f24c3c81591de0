// The database components' date-time and large integer, and their OLE forms. See calendar.h for day numbers.

#pragma once

#include "com/variant.h"
#include "dbcommon/calendar.h"

namespace hxlov {

/// The DATE that stands for no date.
inline constexpr DATE kNoOleDate = -656600.0;

/// Whatever sets the date validates it: one that does not exist becomes kNoDate.
struct DbDateTime {
    static constexpr LONG kNoDate = -1;
    static constexpr LONG kNoTime = -1;

    constexpr DbDateTime() = default;
    constexpr DbDateTime(LONG day, LONG seconds, LONG fraction) noexcept
        : dayNumber(day), secondsOfDay(seconds), nanoseconds(fraction) {}
    DbDateTime(int year, int month, int day, int hour, int minute, int second, LONG fraction) noexcept;

    LONG SetDate(int year, int month, int day) noexcept;
    CalendarDate GetDate() const noexcept { return DateFromDayNumber(dayNumber); }

    /// Does not check the range.
    LONG SetTime(int hour, int minute, int second) noexcept {
        return secondsOfDay = SecondsFromTime(hour, minute, second);
    }
    TimeOfDay GetTime() const noexcept { return TimeFromSeconds(secondsOfDay); }
    LONG GetMilliseconds() const noexcept;

    void FromSystemTime(const SYSTEMTIME& time) noexcept;
    /// The day of the week is always 0.
    SYSTEMTIME ToSystemTime() const noexcept;

    /// In local time.
    void SetToNow() noexcept;
    void SetToToday() noexcept;

    /// Rounds to whole milliseconds.
    void FromOleDate(DATE date) noexcept;

    bool operator==(const DbDateTime&) const = default;

    LONG dayNumber = kNoDate;
    LONG secondsOfDay = kNoTime;
    LONG nanoseconds = 0;
};

/// The date part is kNoOleDate for no date, and for a date that a DATE cannot express.
DATE DateTimeToOleDate(const DbDateTime& dateTime) noexcept;

/// An unsigned integer of 96 bits.
struct DbInteger96 {
    DECIMAL ToDecimal() const noexcept;
    /// Takes the digits alone; the scale and the sign are expected to be 0.
    void FromDecimal(const DECIMAL& oleDecimal) noexcept;

    bool operator==(const DbInteger96&) const = default;

    ULONG high = 0;
    ULONG middle = 0;
    ULONG low = 0;
};

}  // namespace hxlov
