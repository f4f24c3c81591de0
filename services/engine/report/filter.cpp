/*
 * Turns the texts of a path or the values of a parameter into a `Filter` on one column. `spanOf`
 * chooses by the column's type how far a value reaches, and gives the least and the greatest
 * database value that it stands for. `FilterBuilder` makes ranges of these spans and collects
 * them. A conversion that fails throws `_com_error` deep inside, which `spanFor` turns into one
 * message about the column.
 */
#include "report/filter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "com/calls.h"
#include "com/dates.h"
#include "report/cell_value.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

constexpr int kDoubleDigits = 15;
// The least integer with 16 digits. From here on `kDoubleDigits` cannot tell neighbours apart:
// 1000000000000001 would be rounded to 1000000000000000.
constexpr LONGLONG kFirstInexactInteger = 1'000'000'000'000'000;

/// The least and the greatest of the database's values that one value stands for.
struct Span {
    odbc::Value least;
    odbc::Value greatest;

    Span(odbc::Value first, odbc::Value last) : least(std::move(first)), greatest(std::move(last)) {}
    explicit Span(const odbc::Value& only) : Span(only, only) {}
};

std::string textOf(const VARIANT& value) { return toUtf8(viewOf(changeType(value, VT_BSTR).bstrVal)); }

// Rounds to 15 significant digits by way of text: 0.30000000000000004 becomes 0.3. When the
// rounded text is too large for a double, `from_chars` leaves the number as it was.
double roundedAsText(double number) {
    char text[32];
    const char* const end = std::to_chars(text, std::end(text), number, std::chars_format::general, kDoubleDigits).ptr;
    std::from_chars(text, end, number);
    return number;
}

Span doubleSpan(double number) {
    const auto edge = [&](double direction) {
        double last = number;
        // Steps one double at a time. An infinity would step to itself without end, hence the
        // check.
        while (std::isfinite(last) && roundedAsText(std::nextafter(last, direction)) == number) {
            last = std::nextafter(last, direction);
        }
        return last;
    };
    return roundedAsText(number) == number ? Span(edge(-HUGE_VAL), edge(HUGE_VAL)) : Span(number);
}

/// The value as an integer, when it is one exactly.
std::optional<std::int64_t> wholeNumber(const VARIANT& value) {
    if (value.vt == VT_R8) return std::nullopt;  // Its text would lose digits.
    const auto whole = cellValue(textOf(value), hxFieldValueTypeInt64sField);
    return whole ? std::optional<std::int64_t>(whole->llVal) : std::nullopt;
}

Span integerSpan(const VARIANT& value) {
    if (const auto whole = wholeNumber(value)) return Span(*whole);
    // Never rounded: 2.5 equals no integer, and lies between two.
    const double number = changeType(value, VT_R8).dblVal;
    // The cast is defined only within the range of 64 bits. Numbers from 2^63 on, and NaN, go on
    // as doubles.
    const bool isWhole = std::abs(number) < 0x1p63 && std::trunc(number) == number;
    return isWhole ? Span(static_cast<std::int64_t>(number)) : Span(number);
}

// Storage that is not floating gets the exact decimal text. Floating storage gets the span of the
// double, except for whole numbers of 16 digits or more: these stay integers, because the span of
// 1000000000000000 would take in 1000000000000001 too.
Span decimalSpan(const VARIANT& value, Storage storage) {
    if (storage != Storage::Floating) return Span(textOf(changeType(value, VT_DECIMAL)));
    const auto whole = wholeNumber(value);
    if (whole && (*whole >= kFirstInexactInteger || *whole <= -kFirstInexactInteger)) return Span(*whole);
    return doubleSpan(changeType(value, VT_R8).dblVal);
}

// The value 10:20:30 becomes the range from 10:20:30.000 to 10:20:30.999999, and with `wholeDay`
// the one from 00:00:00.000 to 23:59:59.999999 of its day. A time column gets no day in front. For
// written storage the fraction is left off, so that without `wholeDay` both ends are the same
// text.
Span momentSpan(const VARIANT& value, const ColumnType& type, bool wholeDay) {
    SYSTEMTIME time{};
    if (!VariantTimeToSystemTime(changeType(value, VT_DATE).date, &time)) throw _com_error(DISP_E_OVERFLOW);
    char day[24] = {};
    char second[24] = {};
    if (type.field != hxFieldValueTypeTimeField) {
        std::snprintf(day, sizeof day, "%04d-%02d-%02d ", time.wYear, time.wMonth, time.wDay);
    }
    std::snprintf(second, sizeof second, "%02d:%02d:%02d", time.wHour, time.wMinute, time.wSecond);
    const std::string first = std::string(day) + (wholeDay ? "00:00:00" : second);
    const std::string last = std::string(day) + (wholeDay ? "23:59:59" : second);
    // Single values go into one list, for which a row's text is read once, and not once for each of them.
    if (type.storage == Storage::Written) return {first, last};
    return {first + ".000", last + ".999999"};
}

Span textSpan(const VARIANT& value) {
    const std::string text = textOf(value);
    // A driver would end the text at a NUL. A date has no one text that a column could be expected to hold.
    if (value.vt == VT_DATE || text.find('\0') != text.npos) throw _com_error(DISP_E_TYPEMISMATCH);
    return Span(text);
}

Span spanOf(const VARIANT& value, const ColumnType& type, bool wholeDay) {
    // The column's type decides, not the value's: a text given for a number column is compared as
    // a number.
    switch (variantTypeOf(type.field)) {
        case VT_I2:
        case VT_I4:
        // VARIANT_TRUE is -1, so a boolean is first brought to 0 or 1.
        case VT_I8: return value.vt == VT_BOOL ? Span(std::int64_t{value.boolVal != 0}) : integerSpan(value);
        case VT_R8: return doubleSpan(changeType(value, VT_R8).dblVal);
        case VT_CY:
        case VT_DECIMAL: return decimalSpan(value, type.storage);
        case VT_BOOL: return Span(std::int64_t{changeType(value, VT_BOOL).boolVal != 0});
        case VT_DATE: return momentSpan(value, type, wholeDay);
        case VT_BSTR: return textSpan(value);
        default: throw _com_error(DISP_E_TYPEMISMATCH);
    }
}

class FilterBuilder {
public:
    FilterBuilder(Column column, bool wholeDays) : m_filter{std::move(column)}, m_wholeDays(wholeDays) {}

    void addEverything() { m_filter.ranges.emplace_back(); }

    void addValue(const VARIANT& value) {
        if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
            // NULL lies in no range, so it is kept by a flag beside them.
            m_filter.keepsNull = true;
        } else {
            const Span span = spanFor(value);
            // Bounds are inclusive by default, so both ends of the span belong to the range.
            m_filter.ranges.push_back({Bound{span.least}, Bound{span.greatest}});
        }
    }

    void addRange(IOHXRangeValue* range) {
        m_filter.ranges.push_back({boundFor(get(range, &IOHXRangeValue::get_BeginValue),
                                            get(range, &IOHXRangeValue::get_LowerBoundType), true),
                                   boundFor(get(range, &IOHXRangeValue::get_EndValue),
                                            get(range, &IOHXRangeValue::get_UpperBoundType), false)});
    }

    Filter take() { return std::move(m_filter); }

private:
    /// The value is left out, since that of a parameter may be a secret.
    [[noreturn]] void refuse() const {
        throwError(E_INVALIDARG,
                   concat(u"A value does not suit the type of the column \"", m_filter.column.name, u"\"."));
    }

    Span spanFor(const VARIANT& value) const {
        try {
            return spanOf(value, m_filter.column.type, m_wholeDays);
        } catch (const _com_error& error) {
            // Lack of memory says nothing about the value and keeps its own error.
            if (error.Error() == E_OUTOFMEMORY) throw;
            refuse();
        }
    }

    std::optional<Bound> boundFor(const VARIANT& value, HxRangeValueBoundTypeEnum type, bool isLower) const {
        // Checked before the value, which need not be usable when its side is open.
        if (type == hxRangeValueBoundTypeNoBound) return std::nullopt;
        // As texts, 10 would lie before 9.
        const bool isTextColumn = m_filter.column.type.field == hxFieldValueTypeStringField;
        if (value.vt == VT_EMPTY || (isTextColumn && value.vt != VT_BSTR)) refuse();
        const bool inclusive = type == hxRangeValueBoundTypeInclusive;
        const Span span = spanFor(value);
        // An inclusive bound takes the whole span in, an exclusive one leaves the whole span out.
        // For the second 10:20:30, "from" starts at .000 and "after" starts behind .999999; "up
        // to" ends at .999999 and "before" ends ahead of .000.
        return Bound{inclusive == isLower ? span.least : span.greatest, inclusive};
    }

    Filter m_filter;
    bool m_wholeDays;
};

}  // namespace

Filter segmentFilter(const Column& column, std::span<const std::u16string_view> texts) {
    FilterBuilder builder(column, false);
    for (const std::u16string_view text : texts) {
        if (text == u"*") {
            builder.addEverything();
        } else {
            builder.addValue(CComVariant(text));
        }
    }
    return builder.take();
}

Filter parameterFilter(const Column& column, HxFieldValueTypeEnum type, IOHXValues* values) {
    // Whole days follow from the parameter's type, not the column's, so that a date finds the rows
    // of that day in a column that also holds times.
    FilterBuilder builder({column.table, column.name, comparedAs(column.type, type)},
                          type == hxFieldValueTypeDateField);
    for (const auto& item : items(values)) {
        if (!item) {
            builder.addEverything();
        } else if (const auto range = tryQuery<IOHXRangeValue>(item)) {
            builder.addRange(range);
        } else {
            builder.addValue(get(query<IOHXConstantValue>(item), &IOHXConstantValue::get_Value));
        }
    }
    return builder.take();
}

}  // namespace hxlov::engine
