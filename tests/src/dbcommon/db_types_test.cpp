#include "dbcommon/db_types.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cmath>

#include "support/log.h"

namespace hxlov::test {
namespace {

using testing::FieldsAre;

constexpr LONG kEpoch = 2415018;
constexpr double kLastInstant = 86399.9996 / 86400;

TEST(Calendar, EveryValidDateHasTheNextDayNumberAndComesBackFromIt) {
    LONG next = 0;
    for (int year = -4713; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                if (!IsValidDate(year, month, day)) continue;
                if (DayNumberFromDate(year, month, day) != next ||
                    DateFromDayNumber(next) != CalendarDate{year, month, day}) {
                    FAIL() << year << '-' << month << '-' << day;
                }
                ++next;
            }
        }
    }
    EXPECT_EQ(DayNumberFromDate(1899, 12, 30), kEpoch);
    EXPECT_EQ(DayNumberFromDate(1582, 10, 15), 2299160);
}

TEST(DateTime, ADateThatDoesNotExistIsNoDate) {
    const CalendarDate dates[] = {{1900, 2, 29}, {-5, 2, 29},  {0, 6, 1},     {1582, 10, 5}, {1582, 10, 14},
                                  {-4714, 1, 1}, {2000, 0, 1}, {2000, 13, 1}, {2000, 1, 0},  {40000, 1, 1}};
    for (const auto& [year, month, day] : dates) {
        EXPECT_THAT(DbDateTime(year, month, day, 1, 2, 3, 4), FieldsAre(-1, 3723, 4)) << year;
    }
}

TEST(DateTime, BecomesAnOleDate) {
    const std::pair<DbDateTime, DATE> cases[] = {{{kEpoch, 43200, 0}, 0.5},
                                                 {{kEpoch - 1, 21600, 0}, -1.25},
                                                 {{kEpoch + 2, -1, 0}, 2},
                                                 {{kEpoch, 0, 864'000'000}, 0.00001},
                                                 {{100, 1, 1, 0, 0, 0, 0}, -657434},
                                                 {{-1, -1, 0}, kNoOleDate},
                                                 {{99, 12, 31, 0, 0, 0, 0}, kNoOleDate},
                                                 {{-44, 3, 15, 0, 0, 0, 0}, kNoOleDate},
                                                 {{1500, 2, 29, 0, 0, 0, 0}, kNoOleDate}};
    for (const auto& [dateTime, expected] : cases) EXPECT_DOUBLE_EQ(DateTimeToOleDate(dateTime), expected);
}

TEST(DateTime, TheLastNanosecondOfADayBeforeTheEpochStaysInThatDay) {
    for (const LONG day : {kEpoch - 40000, DbDateTime::kNoDate}) {
        EXPECT_EQ(std::trunc(DateTimeToOleDate({day, 86399, 999'999'999})), DateTimeToOleDate({day, 0, 0})) << day;
    }
}

TEST(DateTime, ComesFromAnOleDateAndGainsOneDayAtMostAtMidnight) {
    const std::pair<DATE, DbDateTime> cases[] = {{0.5, {kEpoch, 43200, 0}},
                                                 {-0.5, {kEpoch, 43200, 0}},
                                                 {-1.25, {kEpoch - 1, 21600, 0}},
                                                 {36526 + 3723.456 / 86400, {2000, 1, 1, 1, 2, 3, 456'000'000}},
                                                 {kLastInstant, {kEpoch + 1, 0, 0}},
                                                 {std::nextafter(1.0, 0), {kEpoch + 1, 0, 0}},
                                                 {std::nextafter(36526.0, 0), {2000, 1, 1, 0, 0, 0, 0}},
                                                 {-5 - kLastInstant, {kEpoch - 4, 0, 0}},
                                                 {kNoOleDate - 0.5, {-1, 43200, 0}},
                                                 {kNoOleDate - kLastInstant, {-1, 0, 0}},
                                                 {1e300, {-1, 0, 0}},
                                                 {-1e300, {-1, 0, 0}},
                                                 {NAN, {-1, 0, 0}}};
    for (const auto& [date, expected] : cases) {
        DbDateTime dateTime;
        dateTime.FromOleDate(date);
        EXPECT_THAT(dateTime, FieldsAre(expected.dayNumber, expected.secondsOfDay, expected.nanoseconds)) << date;
    }
}

TEST(DateTime, PassesThroughASystemTimeAndKnowsToday) {
    DbDateTime dateTime;
    dateTime.FromSystemTime({2024, 2, 4, 29, 23, 58, 57, 999});
    EXPECT_THAT(dateTime.ToSystemTime(), FieldsAre(2024, 2, 0, 29, 23, 58, 57, 999));

    const auto today = [] {
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        const std::tm local = *std::localtime(&now);
        return DbDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0, 0);
    };
    const DbDateTime before = today();
    dateTime.SetToToday();
    EXPECT_THAT(dateTime, testing::AnyOf(before, today()));
}

TEST(Integer96, KeepsItsWordsThroughADecimalAndAssertsOnAScaleOrASign) {
    const LogCapture log;
    DECIMAL decimal = DbInteger96{1, 2, 3}.ToDecimal();
    EXPECT_THAT(decimal, FieldsAre(0, 0, 1, 2, 3));

    decimal.scale = 2;
    DbInteger96 integer;
    integer.FromDecimal(decimal);
    EXPECT_THAT(integer, FieldsAre(1, 2, 3));
    EXPECT_THAT(log.text(), testing::EndsWith("VV_SIGNSCALE(oleDecimal, scale) == 0\n"));
}

}  // namespace
}  // namespace hxlov::test
