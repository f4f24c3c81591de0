// VARIANT, its owner CComVariant, and the conversions between its types.
//
// Two locales are known. 0x0809 writes "31/12/2004 23:05:00"; every other one stands for 1033 and writes
// "12/31/2004 11:05:00 PM". Both also read "2004-12-31 23:05:00". A text leaves out a date of 0, a time of
// midnight after a date, and the fraction of a second (cut, not rounded). A double is written with at most
// 15 digits, a boolean as -1 or 0. Numbers are rounded half to even. Out of range is DISP_E_OVERFLOW, not
// convertible DISP_E_TYPEMISMATCH.

#pragma once

#include <optional>

#include "com/bstr.h"
#include "com/ptr.h"

struct IDispatch;

using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

/// Days since 30 December 1899; see dates.h.
using DATE = double;

/// An amount in ten-thousandths.
struct CY {
    LONGLONG int64;
};

/// A 96-bit integer divided by 10 to the power of `scale`.
struct DECIMAL {
    BYTE scale;  ///< 0 to kMaxDecimalScale.
    BYTE sign;   ///< 0 or DECIMAL_NEG.
    ULONG Hi32;
    ULONG Mid32;
    ULONG Lo32;
};
inline constexpr BYTE DECIMAL_NEG = 0x80;

using VARTYPE = std::uint16_t;
enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_BYREF = 0x4000,
};

struct VARIANT {
    VARTYPE vt;
    union {
        DECIMAL decVal;
        signed char cVal;
        BYTE bVal;
        SHORT iVal;
        USHORT uiVal;
        LONG lVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        LONGLONG llVal;
        ULONGLONG ullVal;
        float fltVal;
        double dblVal;
        CY cyVal;
        DATE date;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        void* byref;
    };
};

inline void VariantInit(VARIANT* value) noexcept { value->vt = VT_EMPTY; }
HRESULT VariantClear(VARIANT* value) noexcept;

/// In all of these `target` holds a valid value, may be `source` itself, and is left alone on failure.
HRESULT VariantCopy(VARIANT* target, const VARIANT* source) noexcept;
/// As VariantCopy, but a VT_BYREF value is replaced by what it refers to.
HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source) noexcept;
/// No flag is defined.
HRESULT VariantChangeTypeEx(VARIANT* target, const VARIANT* source, LCID locale, USHORT flags, VARTYPE type) noexcept;
HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type) noexcept;

/// Failures are thrown as _com_error or std::bad_alloc.
class CComVariant : public VARIANT {
public:
    CComVariant() noexcept : CComVariant(VT_EMPTY) {}
    explicit CComVariant(const VARIANT& value);
    explicit CComVariant(std::same_as<bool> auto value) noexcept : CComVariant(VT_BOOL) {
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    explicit CComVariant(LONG value) noexcept : CComVariant(VT_I4) { lVal = value; }
    explicit CComVariant(ULONG value) noexcept : CComVariant(VT_UI4) { ulVal = value; }
    explicit CComVariant(LONGLONG value) noexcept : CComVariant(VT_I8) { llVal = value; }
    explicit CComVariant(ULONGLONG value) noexcept : CComVariant(VT_UI8) { ullVal = value; }
    explicit CComVariant(double value) noexcept : CComVariant(VT_R8) { dblVal = value; }
    explicit CComVariant(CY value) noexcept : CComVariant(VT_CY) { cyVal = value; }
    explicit CComVariant(DECIMAL value) noexcept : CComVariant(VT_DECIMAL) { decVal = value; }
    explicit CComVariant(CComBSTR text) noexcept : CComVariant(VT_BSTR) { bstrVal = text.Detach(); }
    explicit CComVariant(std::u16string_view text) : CComVariant(CComBSTR(text)) {}
    explicit CComVariant(IUnknown* object) noexcept;
    explicit CComVariant(IDispatch* object) noexcept;
    /// The zero of that type: CComVariant(VT_NULL).
    explicit CComVariant(VARENUM type) noexcept : VARIANT{} {
        vt = type;
        llVal = 0;  // The braces answer only for the fields of decVal, which has a gap in these bytes.
    }

    static CComVariant fromDate(DATE value) noexcept {
        CComVariant result(VT_DATE);
        result.date = value;
        return result;
    }

    CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
    CComVariant(CComVariant&& other) noexcept : VARIANT(other.Detach()) {}
    ~CComVariant() { clear(); }

    CComVariant& operator=(CComVariant other) noexcept {
        std::swap<VARIANT>(*this, other);
        return *this;
    }

    /// Gives the value up to the caller.
    [[nodiscard]] VARIANT Detach() noexcept { return std::exchange<VARIANT>(*this, VARIANT{}); }

    /// Clears the value, and serves as an out argument.
    VARIANT* put() noexcept {
        clear();
        return this;
    }

private:
    void clear() noexcept {
        if (vt != VT_EMPTY) VariantClear(this);
    }
};

/// The same type and the same value; objects are compared by identity.
bool operator==(const VARIANT& left, const VARIANT& right) noexcept;

namespace hxlov {

inline constexpr LCID kEnglishUnitedStates = 1033;
inline constexpr LCID kEnglishUnitedKingdom = 0x0809;

constexpr VARIANT_BOOL toVariantBool(bool value) noexcept { return value ? VARIANT_TRUE : VARIANT_FALSE; }

inline constexpr int kMaxDecimalScale = 28;

constexpr bool isValid(const DECIMAL& number) noexcept {
    return number.scale <= kMaxDecimalScale && (number.sign == 0 || number.sign == DECIMAL_NEG);
}

/// The bytes in a value of that type; nothing unless it is empty, null or one number of at most 64 bits.
constexpr std::optional<std::size_t> scalarSize(int type) noexcept {
    // clang-format off
    switch (type) {
        case VT_EMPTY: case VT_NULL: return 0;
        case VT_I1: case VT_UI1: return 1;
        case VT_I2: case VT_UI2: case VT_BOOL: return 2;
        case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
        case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: return 8;
        default: return std::nullopt;
    }
    // clang-format on
}

/// `value` as another type. Throws the failure of VariantChangeTypeEx.
CComVariant changeType(const VARIANT& value, VARTYPE type, LCID locale = LOCALE_USER_DEFAULT);

/// The object in a VT_UNKNOWN or VT_DISPATCH value, still owned by the value; null for any other type.
IUnknown* objectOf(const VARIANT& value) noexcept;

}  // namespace hxlov
