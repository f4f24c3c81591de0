#include "com/date_text.h"

#include <cstdio>

#include "com/dates.h"
#include "com/decimal_number.h"

namespace hxlov {
namespace {

constexpr SYSTEMTIME kDayZero{1899, 12, 0, 30, 0, 0, 0, 0};

/// Takes pieces off the front of a text. What fails takes nothing.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    bool atEnd() const { return m_rest.empty(); }

    bool take(std::string_view piece) {
        const bool found = m_rest.starts_with(piece);
        if (found) m_rest.remove_prefix(piece.size());
        return found;
    }

    bool number(WORD& value, std::size_t mostDigits) {
        const std::string_view digits = leadingDigits(m_rest);
        if (digits.empty() || digits.size() > mostDigits) return false;
        value = 0;
        for (const char digit : digits) value = static_cast<WORD>(value * 10 + (digit - '0'));
        return take(digits);
    }

    /// The digits after a point, as thousandths.
    WORD fraction() {
        const std::string_view digits = leadingDigits(m_rest);
        take(digits);
        int value = 0;
        for (std::size_t i = 0; i < 3; ++i) value = value * 10 + (i < digits.size() ? digits[i] - '0' : 0);
        return static_cast<WORD>(value);
    }

    void skipBlanks() {
        while (take(" ")) {
        }
    }

private:
    std::string_view m_rest;
};

bool scanDate(Scanner& in, LCID locale, SYSTEMTIME& time) {
    if (Scanner iso = in; iso.number(time.wYear, 4) && iso.take("-")) {
        in = iso;
        return in.number(time.wMonth, 2) && in.take("-") && in.number(time.wDay, 2);
    }
    const bool dayFirst = locale == kEnglishUnitedKingdom;
    return in.number(dayFirst ? time.wDay : time.wMonth, 2) && in.take("/") &&
           in.number(dayFirst ? time.wMonth : time.wDay, 2) && in.take("/") && in.number(time.wYear, 4);
}

bool scanTime(Scanner& in, SYSTEMTIME& time) {
    if (!in.number(time.wHour, 2) || !in.take(":") || !in.number(time.wMinute, 2)) return false;
    if (in.take(":")) {
        if (!in.number(time.wSecond, 2)) return false;
        if (in.take(".")) time.wMilliseconds = in.fraction();
    }
    in.skipBlanks();
    const bool afternoon = in.take("PM") || in.take("pm");
    if (afternoon || in.take("AM") || in.take("am")) {
        if (time.wHour > 12) return false;
        time.wHour = static_cast<WORD>(time.wHour % 12 + (afternoon ? 12 : 0));
    }
    return true;
}

}  // namespace

std::optional<std::string> formatDate(DATE date, LCID locale) {
    SYSTEMTIME t{};
    if (!VariantTimeToSystemTime(date, &t)) return std::nullopt;

    char day[32];
    char clock[32];
    if (locale == kEnglishUnitedKingdom) {
        std::snprintf(day, sizeof day, "%02d/%02d/%d", t.wDay, t.wMonth, t.wYear);
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
    } else {
        std::snprintf(day, sizeof day, "%d/%d/%d", t.wMonth, t.wDay, t.wYear);
        std::snprintf(clock, sizeof clock, "%d:%02d:%02d %s", (t.wHour + 11) % 12 + 1, t.wMinute, t.wSecond,
                      t.wHour < 12 ? "AM" : "PM");
    }
    if (t.wYear == kDayZero.wYear && t.wMonth == kDayZero.wMonth && t.wDay == kDayZero.wDay) return clock;
    if (t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0) return day;
    return std::string(day) + ' ' + clock;
}

std::optional<DATE> parseDate(std::string_view text, LCID locale) {
    Scanner in(text);
    SYSTEMTIME time = kDayZero;
    if (scanDate(in, locale, time)) {
        const bool timeFollows = in.take("T") || in.take(" ");
        in.skipBlanks();
        if (timeFollows && !scanTime(in, time)) return std::nullopt;
    } else {
        in = Scanner(text);
        time = kDayZero;
        if (!scanTime(in, time)) return std::nullopt;
    }
    DATE date = 0;
    return in.atEnd() && SystemTimeToVariantTime(&time, &date) ? std::optional(date) : std::nullopt;
}

}  // namespace hxlov
