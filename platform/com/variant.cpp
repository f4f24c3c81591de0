/*
 * Copies, clears and compares VARIANT values, and gives CComVariant its copying constructors.
 * valueSize decides which types are accepted, and objectOf finds the interface pointer for both
 * VariantCopy and VariantClear, so the reference that a copy adds is the one that clearing it
 * releases.
 */
#include "com/variant.h"

#include <cstring>
#include <optional>

#include "com/calls.h"
#include "com/dispatch.h"

namespace {

/// How many bytes of the union a value of `type` uses; nothing for a type that a VARIANT cannot hold.
std::optional<std::size_t> valueSize(VARTYPE type) noexcept {
    if (type == VT_DECIMAL) return sizeof(DECIMAL);
    // With VT_BYREF the value is a bare address whatever the base type, so it is copied and
    // compared as an address and not freed.
    if (type == VT_BSTR || type == VT_DISPATCH || type == VT_UNKNOWN || (type & VT_BYREF)) return sizeof(void*);
    return hxlov::scalarSize(type);
}

}  // namespace

HRESULT VariantClear(VARIANT* value) noexcept {
    if (!value) return E_INVALIDARG;
    if (value->vt == VT_BSTR) {
        value->vt = VT_EMPTY;
        SysFreeString(value->bstrVal);
        return S_OK;
    }
    if (!valueSize(value->vt)) return DISP_E_BADVARTYPE;
    IUnknown* object = hxlov::objectOf(*value);
    // Emptied before Release, which may run code that reaches this same VARIANT and must not find
    // the old pointer there.
    value->vt = VT_EMPTY;
    if (object) object->Release();
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) noexcept {
    if (!target || !source) return E_INVALIDARG;
    if (!valueSize(target->vt) || !valueSize(source->vt)) return DISP_E_BADVARTYPE;

    // This bitwise copy owns nothing until the string is duplicated or the reference added. Only
    // then does it trade places with the target, so a failure leaves the target alone, and copying
    // a value onto itself works.
    VARIANT copy = *source;
    if (copy.vt == VT_BSTR && copy.bstrVal) {
        copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<char*>(copy.bstrVal), SysStringByteLen(copy.bstrVal));
        if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if (IUnknown* object = hxlov::objectOf(copy)) {
        object->AddRef();
    }
    std::swap(*target, copy);
    return VariantClear(&copy);
}

HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source) noexcept {
    if (!source || !(source->vt & VT_BYREF)) return VariantCopy(target, source);
    if (!source->byref) return E_INVALIDARG;

    VARIANT referred{};
    referred.vt = static_cast<VARTYPE>(source->vt & ~VT_BYREF);
    if (referred.vt == VT_VARIANT) {
        const auto* inner = static_cast<const VARIANT*>(source->byref);
        // Refusing a reference to another VT_BYREF | VT_VARIANT bounds the recursion; an inner
        // VT_BYREF | VT_I4 is still followed, by one more call.
        return inner->vt == source->vt ? E_INVALIDARG : VariantCopyInd(target, inner);
    }
    // A type that cannot be held copies 0 bytes here, and VariantCopy then refuses it.
    std::memcpy(&referred.decVal, source->byref, valueSize(referred.vt).value_or(0));
    return VariantCopy(target, &referred);
}

CComVariant::CComVariant(const VARIANT& value) : VARIANT{} {
    if (const HRESULT hr = VariantCopy(this, &value); FAILED(hr)) throw _com_error(hr);
}

CComVariant::CComVariant(IUnknown* object) noexcept : CComVariant(VT_UNKNOWN) { punkVal = CComPtr(object).Detach(); }

CComVariant::CComVariant(IDispatch* object) noexcept : CComVariant(VT_DISPATCH) { pdispVal = CComPtr(object).Detach(); }

bool operator==(const VARIANT& left, const VARIANT& right) noexcept {
    using namespace hxlov;
    if (left.vt != right.vt) return false;
    switch (left.vt) {
        case VT_BSTR: return viewOf(left.bstrVal) == viewOf(right.bstrVal);
        case VT_BOOL: return !left.boolVal == !right.boolVal;
        case VT_DISPATCH:
        case VT_UNKNOWN: return tryQuery<IUnknown>(objectOf(left)) == tryQuery<IUnknown>(objectOf(right));
        case VT_DECIMAL: {
            // Compared by field because padding follows `sign`. 1.0 and 1.00 differ in scale, so
            // they are unequal.
            const auto fields = [](const DECIMAL& d) { return std::tuple(d.scale, d.sign, d.Hi32, d.Mid32, d.Lo32); };
            return fields(left.decVal) == fields(right.decVal);
        }
        default: return std::memcmp(&left.llVal, &right.llVal, valueSize(left.vt).value_or(0)) == 0;
    }
}

IUnknown* hxlov::objectOf(const VARIANT& value) noexcept {
    if (value.vt == VT_DISPATCH) return value.pdispVal;
    return value.vt == VT_UNKNOWN ? value.punkVal : nullptr;
}
