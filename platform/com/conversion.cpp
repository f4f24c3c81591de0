// VariantChangeTypeEx. Every number passes through DecimalNumber, except from one floating type to another.

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "com/calls.h"
#include "com/date_text.h"
#include "com/dates.h"
#include "com/decimal_number.h"
#include "com/dispatch.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr int kCurrencyScale = 4;
constexpr Magnitude kLargestDecimal = (Magnitude{1} << 96) - 1;
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

template <class T>
T orFail(std::optional<T> value, HRESULT failure) {
    if (!value) throw _com_error(failure);
    return *std::move(value);
}

bool isFloating(VARTYPE type) { return type == VT_R4 || type == VT_R8 || type == VT_DATE; }

double floatingValue(const VARIANT& value) { return value.vt == VT_R4 ? value.fltVal : value.dblVal; }

std::string printFloating(double value, std::chars_format format, int precision) {
    if (!std::isfinite(value)) throw _com_error(DISP_E_OVERFLOW);
    char buffer[400];
    std::string text(buffer, std::to_chars(buffer, std::end(buffer), value == 0 ? 0.0 : value, format, precision).ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::string floatingText(const VARIANT& value) {
    return printFloating(floatingValue(value), std::chars_format::general,
                         value.vt == VT_R4 ? kFloatDigits : kDoubleDigits);
}

DecimalNumber signedNumber(LONGLONG value, int scale = 0) {
    const auto bits = static_cast<ULONGLONG>(value);
    return {value < 0, value < 0 ? 0 - bits : bits, scale};
}

/// A floating value counts with the digits that its text shows.
DecimalNumber numberOf(const VARIANT& value) {
    switch (value.vt) {
        case VT_EMPTY: return signedNumber(0);
        case VT_BOOL: return signedNumber(value.boolVal ? -1 : 0);
        case VT_I1: return signedNumber(value.cVal);
        case VT_UI1: return signedNumber(value.bVal);
        case VT_I2: return signedNumber(value.iVal);
        case VT_UI2: return signedNumber(value.uiVal);
        case VT_I4:
        case VT_INT: return signedNumber(value.lVal);
        case VT_UI4:
        case VT_UINT: return signedNumber(value.ulVal);
        case VT_I8: return signedNumber(value.llVal);
        case VT_UI8: return {false, value.ullVal};
        case VT_CY: return signedNumber(value.cyVal.int64, kCurrencyScale);
        case VT_DECIMAL: {
            const DECIMAL& d = value.decVal;
            return {d.sign != 0, Magnitude{d.Hi32} << 64 | Magnitude{d.Mid32} << 32 | d.Lo32, d.scale};
        }
        case VT_R4:
        case VT_R8:
        case VT_DATE: return orFail(DecimalNumber::parse(floatingText(value)), E_UNEXPECTED);
        case VT_BSTR: return orFail(DecimalNumber::parse(toUtf8(trimmed(viewOf(value.bstrVal)))), DISP_E_TYPEMISMATCH);
        default: throw _com_error(DISP_E_TYPEMISMATCH);
    }
}

template <std::integral T>
T scaledInteger(const DecimalNumber& number, int scale) {
    const Magnitude largest = std::numeric_limits<T>::max();
    const Magnitude limit = !number.isNegative() ? largest : std::is_signed_v<T> ? largest + 1 : 0;
    const Magnitude magnitude = orFail(number.scaled(scale, limit), DISP_E_OVERFLOW);
    return static_cast<T>(number.isNegative() ? 0 - magnitude : magnitude);
}

template <std::integral T>
T toInteger(const VARIANT& value) {
    if (value.vt == VT_BOOL) return static_cast<T>(value.boolVal ? -1 : 0);
    if (!isFloating(value.vt)) return scaledInteger<T>(numberOf(value), 0);
    // Printed without a fraction, a double is rounded half to even and keeps all of its digits.
    const std::string whole = printFloating(floatingValue(value), std::chars_format::fixed, 0);
    return scaledInteger<T>(orFail(DecimalNumber::parse(whole), E_UNEXPECTED), 0);
}

double toDouble(const VARIANT& value) {
    return isFloating(value.vt) ? floatingValue(value) : orFail(numberOf(value).toDouble(), DISP_E_OVERFLOW);
}

float toFloat(const VARIANT& value) {
    const double wide = toDouble(value);
    if (std::abs(wide) > FLT_MAX) throw _com_error(DISP_E_OVERFLOW);
    return static_cast<float>(wide);
}

/// Keeps as many digits after the point as fit.
DECIMAL toDecimal(const DecimalNumber& number) {
    for (int scale = std::min(number.scale(), kMaxDecimalScale); scale >= 0; --scale) {
        if (const auto digits = number.scaled(scale, kLargestDecimal)) {
            return {static_cast<BYTE>(scale), number.isNegative() && *digits != 0 ? DECIMAL_NEG : BYTE{0},
                    static_cast<ULONG>(*digits >> 64), static_cast<ULONG>(*digits >> 32), static_cast<ULONG>(*digits)};
        }
    }
    throw _com_error(DISP_E_OVERFLOW);
}

DATE toDate(const VARIANT& value, LCID locale) {
    if (value.vt == VT_BSTR) {
        return orFail(parseDate(toUtf8(trimmed(viewOf(value.bstrVal))), locale), DISP_E_TYPEMISMATCH);
    }
    const DATE date = toDouble(value);
    if (SYSTEMTIME time{}; !VariantTimeToSystemTime(date, &time)) throw _com_error(DISP_E_OVERFLOW);
    return date;
}

bool toBool(const VARIANT& value) {
    if (value.vt == VT_BSTR) {
        const std::u16string_view text = trimmed(viewOf(value.bstrVal));
        if (equalsNoCase(text, u"True")) return true;
        if (equalsNoCase(text, u"False")) return false;
    }
    return isFloating(value.vt) ? floatingValue(value) != 0 : !numberOf(value).isZero();
}

std::string textOfValue(const VARIANT& value, LCID locale) {
    if (value.vt == VT_EMPTY) return {};
    if (value.vt == VT_DATE) return orFail(formatDate(value.date, locale), DISP_E_OVERFLOW);
    return isFloating(value.vt) ? floatingText(value) : numberOf(value).toText();
}

template <class I>
CComVariant toObject(const VARIANT& value) {
    if (value.vt != VT_UNKNOWN && value.vt != VT_DISPATCH) throw _com_error(DISP_E_TYPEMISMATCH);
    const CComPtr<I> object = tryQuery<I>(objectOf(value));
    if (objectOf(value) && !object) throw _com_error(DISP_E_TYPEMISMATCH);
    return CComVariant(object.get());
}

}  // namespace

CComVariant changeType(const VARIANT& source, VARTYPE type, LCID locale) {
    CComVariant value;
    if (const HRESULT hr = VariantCopyInd(&value, &source); FAILED(hr)) throw _com_error(hr);
    if (value.vt == type) return value;

    CComVariant result;
    switch (type) {
        case VT_EMPTY:
        case VT_NULL: break;
        case VT_I1: result.cVal = toInteger<signed char>(value); break;
        case VT_UI1: result.bVal = toInteger<BYTE>(value); break;
        case VT_I2: result.iVal = toInteger<SHORT>(value); break;
        case VT_UI2: result.uiVal = toInteger<USHORT>(value); break;
        case VT_I4:
        case VT_INT: result.lVal = toInteger<LONG>(value); break;
        case VT_UI4:
        case VT_UINT: result.ulVal = toInteger<ULONG>(value); break;
        case VT_I8: result.llVal = toInteger<LONGLONG>(value); break;
        case VT_UI8: result.ullVal = toInteger<ULONGLONG>(value); break;
        case VT_R4: result.fltVal = toFloat(value); break;
        case VT_R8: result.dblVal = toDouble(value); break;
        case VT_CY: result.cyVal = {scaledInteger<LONGLONG>(numberOf(value), kCurrencyScale)}; break;
        case VT_DECIMAL: result.decVal = toDecimal(numberOf(value)); break;
        case VT_DATE: result.date = toDate(value, locale); break;
        case VT_BOOL: return CComVariant(toBool(value));
        case VT_BSTR: return CComVariant(toUtf16(textOfValue(value, locale)));
        case VT_UNKNOWN: return toObject<IUnknown>(value);
        case VT_DISPATCH: return toObject<IDispatch>(value);
        case VT_ERROR: throw _com_error(DISP_E_TYPEMISMATCH);
        default: throw _com_error(DISP_E_BADVARTYPE);
    }
    result.vt = type;
    return result;
}

}  // namespace hxlov

HRESULT VariantChangeTypeEx(VARIANT* target, const VARIANT* source, LCID locale, USHORT, VARTYPE type) noexcept {
    if (!target || !source) return E_INVALIDARG;
    return hxlov::comMethod([&] {
        CComVariant result = hxlov::changeType(*source, type, locale);
        std::swap<VARIANT>(*target, result);
    });
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type) noexcept {
    return VariantChangeTypeEx(target, source, LOCALE_USER_DEFAULT, flags, type);
}
