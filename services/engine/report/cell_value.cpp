/*
 * Reads one cell's text as the VARTYPE that variantTypeOf gives for its field, and gives nothing
 * rather than an altered value. Integers and doubles are parsed directly, and the other types
 * except booleans go through VariantChangeType. As that may round, currencies and decimals are
 * turned back into text and their digits compared.
 */
#include "report/cell_value.h"

#include <charconv>
#include <utility>

#include "report/column_type.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

template <class Number>
std::optional<Number> parse(std::string_view text) {
    Number number{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be used up, so "12x" gives nothing, and neither does a number out of
    // range.
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

std::optional<CComVariant> integer(std::string_view text, VARENUM type) {
    const auto number = parse<LONGLONG>(text);
    if (!number) return std::nullopt;
    // For VT_I4, 3000000000 does not fit and falls to the next line, which returns it as VT_I8.
    if (type == VT_I4 && std::in_range<LONG>(*number)) return CComVariant(static_cast<LONG>(*number));
    // For VT_I2, 40000 goes straight to VT_I8, not to VT_I4.
    if (type != VT_I2 || !std::in_range<SHORT>(*number)) return CComVariant(*number);
    CComVariant narrow(VT_I2);
    narrow.iVal = static_cast<SHORT>(*number);
    return narrow;
}

std::optional<CComVariant> converted(std::string_view text, VARENUM type) {
    CComVariant value(toUtf16(text));
    const HRESULT hr = VariantChangeType(&value, &value, 0, type);
    // A lack of memory says nothing about the text, so it must not pass for an unreadable value.
    if (hr == E_OUTOFMEMORY) throw std::bad_alloc();
    return SUCCEEDED(hr) ? std::optional(std::move(value)) : std::nullopt;
}

/// "-0.0120e5" gives "12".
std::string significantDigits(std::string_view number) {
    std::string digits(number.substr(0, number.find_first_of("eE")));
    std::erase_if(digits, [](char character) { return character < '0' || character > '9'; });
    // For a zero, npos + 1 is 0 and everything is erased, so "0" and "0.00" both give an empty
    // string.
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits.erase(0, digits.find_first_not_of('0'));
}

std::optional<CComVariant> exactNumber(std::string_view text, VARENUM type) {
    auto value = converted(text, type);
    if (!value) return std::nullopt;
    const std::string kept = toUtf8(viewOf(changeType(*value, VT_BSTR).bstrVal));
    // A VT_CY keeps four decimals: "1.23456" comes back with the digits 12346 instead of 123456
    // and is refused, while "1.50" gives 15 on both sides.
    return significantDigits(kept) == significantDigits(text) ? std::move(value) : std::nullopt;
}

}  // namespace

std::optional<CComVariant> cellValue(std::string_view text, HxFieldValueTypeEnum type) {
    switch (const VARENUM wanted = variantTypeOf(type)) {
        case VT_I2:
        case VT_I4:
        case VT_I8: return integer(text, wanted);
        case VT_R8:
            if (const auto number = parse<double>(text)) return CComVariant(*number);
            return std::nullopt;
        case VT_BOOL:
            if (text == "0" || text == "1") return CComVariant(text == "1");
            return std::nullopt;
        case VT_CY:
        case VT_DECIMAL: return exactNumber(text, wanted);
        case VT_DATE:
        case VT_BSTR: return converted(text, wanted);
        default: return std::nullopt;
    }
}

}  // namespace hxlov::engine
