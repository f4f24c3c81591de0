#include "objects/value_converter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "com/dates.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

LPCWSTR expectationOf(ParameterValueType type) {
    switch (type) {
        case ParameterValueType_Number: return u"a number";
        case ParameterValueType_Currency: return u"an amount of money";
        case ParameterValueType_Boolean: return u"True or False";
        case ParameterValueType_Date: return u"a date (yyyy-mm-dd)";
        case ParameterValueType_String: return u"a text";
        case ParameterValueType_DateTime: return u"a date and time (yyyy-mm-dd hh:mm:ss)";
        case ParameterValueType_Time: return u"a time (hh:mm:ss)";
    }
    throwError(E_INVALIDARG, u"There is no such type of value.");
}

/// Gives the failures of `convert` their description.
auto expecting(ParameterValueType type, auto convert) {
    const LPCWSTR expectation = expectationOf(type);
    try {
        return convert();
    } catch (const _com_error& error) {
        if (error.Error() == E_OUTOFMEMORY) throw;
        const LPCWSTR lead =
            error.Error() == DISP_E_OVERFLOW ? u"The value is out of range for " : u"The value is not ";
        throwError(error.Error(), concat(lead, expectation, u"."));
    }
}

std::u16string plainText(const VARIANT& value) { return std::u16string(viewOf(changeType(value, VT_BSTR).bstrVal)); }

/// The shortest text that reads as the same double.
std::u16string doubleText(double number) {
    if (!std::isfinite(number)) throw _com_error(DISP_E_OVERFLOW);
    const double size = std::abs(number);
    if (size == 0) return u"0";
    const auto format = size >= 1e-5 && size < 1e15 ? std::chars_format::fixed : std::chars_format::scientific;
    char text[40];
    return toUtf16({text, std::to_chars(text, std::end(text), number, format).ptr});
}

std::u16string dateText(DATE date, ParameterValueType type) {
    SYSTEMTIME t{};
    if (!VariantTimeToSystemTime(date, &t)) throw _com_error(DISP_E_OVERFLOW);
    char day[24];
    char clock[24];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
    if (type == ParameterValueType_Date) return toUtf16(day);
    return type == ParameterValueType_Time ? toUtf16(clock) : concat(toUtf16(day), u" ", toUtf16(clock));
}

/// Nothing when the number is too large for the type.
std::optional<CComVariant> numberAs(const VARIANT& text, VARTYPE type) {
    CComVariant number;
    const HRESULT hr = VariantChangeType(&number, &text, 0, type);
    if (hr == DISP_E_OVERFLOW) return std::nullopt;
    if (FAILED(hr)) throw _com_error(hr);
    return number;
}

CComVariant readNumber(std::u16string_view digits) {
    const CComVariant text(digits);
    if (digits.find_first_of(u".eE") == digits.npos) {
        for (const VARTYPE type : {VT_I4, VT_I8, VT_UI8}) {
            if (auto whole = numberAs(text, type)) return *std::move(whole);
        }
    }
    CComVariant nearest = changeType(text, VT_R8);
    auto exact = numberAs(text, VT_DECIMAL);
    if (!exact) return nearest;
    const auto kept = numberAs(CComVariant(doubleText(nearest.dblVal)), VT_DECIMAL);
    return kept && plainText(*kept) == plainText(*exact) ? nearest : *exact;
}

bool readBoolean(std::u16string_view text) {
    if (equalsNoCase(text, u"True") || text == u"1" || text == u"-1") return true;
    if (equalsNoCase(text, u"False") || text == u"0") return false;
    throw _com_error(DISP_E_TYPEMISMATCH);
}

CComVariant readDate(std::u16string_view text, ParameterValueType type) {
    CComVariant value = changeType(CComVariant(text), VT_DATE, kEnglishUnitedStates);
    const bool hasDay = text.find_first_of(u"-/") != text.npos;
    const bool hasTime = value.date != std::trunc(value.date);
    const bool hasStrayTime = hasTime && type == ParameterValueType_Date;
    const bool fits = type == ParameterValueType_Time ? !hasDay : hasDay && !hasStrayTime;
    if (!fits) throw _com_error(DISP_E_TYPEMISMATCH);
    return value;
}

CComVariant read(ParameterValueType type, std::u16string_view text) {
    if (type == ParameterValueType_String) return CComVariant(text);
    text = trimmed(text);
    if (text.empty()) return {};
    switch (type) {
        case ParameterValueType_Number: return readNumber(text);
        case ParameterValueType_Currency: return changeType(CComVariant(text), VT_CY);
        case ParameterValueType_Boolean: return CComVariant(readBoolean(text));
        default: return readDate(text, type);
    }
}

std::u16string write(ParameterValueType type, const VARIANT& value) {
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) return {};
    if (value.vt == VT_BSTR && type != ParameterValueType_String) return write(type, read(type, viewOf(value.bstrVal)));

    const bool asItIs = type == ParameterValueType_String;
    if (type == ParameterValueType_Boolean || (asItIs && value.vt == VT_BOOL)) {
        return changeType(value, VT_BOOL).boolVal ? u"True" : u"False";
    }
    const bool isNumber = type == ParameterValueType_Number || type == ParameterValueType_Currency;
    if (asItIs ? value.vt == VT_DATE : !isNumber) return dateText(changeType(value, VT_DATE).date, type);
    if (value.vt == VT_DATE) throw _com_error(DISP_E_TYPEMISMATCH);
    return value.vt == VT_R8 ? doubleText(value.dblVal) : plainText(value);
}

}  // namespace

std::u16string valueToText(ParameterValueType type, const VARIANT& value) {
    return expecting(type, [&] { return write(type, changeType(value, static_cast<VARTYPE>(value.vt & ~VT_BYREF))); });
}

CComVariant textToValue(ParameterValueType type, std::u16string_view text) {
    return expecting(type, [&] { return read(type, text); });
}

}  // namespace hxlov::engine
