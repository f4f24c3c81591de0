// Late binding: IDispatch and what goes with it.

#pragma once

#include "com/variant.h"

using DISPID = LONG;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID DISPID_NEWENUM = -4;

inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 8;

/// The arguments of a call, the last one first. Only the value of a put has a name: DISPID_PROPERTYPUT.
struct DISPPARAMS {
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

/// The failure of a member that was called late-bound. The caller frees the strings.
struct EXCEPINFO {
    BSTR bstrSource;
    BSTR bstrDescription;
    HRESULT scode;
};

using MEMBERID = DISPID;
inline constexpr MEMBERID MEMBERID_NIL = DISPID_UNKNOWN;

/// The description of one interface.
struct ITypeInfo : hxlov::Extends<IUnknown, "00020401-0000-0000-C000-000000000046"_guid> {
    virtual HRESULT GetIDsOfNames(LPCOLESTR* names, UINT count, MEMBERID* ids) = 0;
    /// Of a member, or with MEMBERID_NIL of the interface. Either out pointer may be null.
    virtual HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* help) = 0;
};

struct IDispatch : hxlov::Extends<IUnknown, "00020400-0000-0000-C000-000000000046"_guid> {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID reserved, LPCOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    /// A member's failure gives DISP_E_EXCEPTION and fills `exception`; without `exception` it is the result.
    virtual HRESULT Invoke(DISPID id, REFIID reserved, LCID locale, WORD kinds, DISPPARAMS* arguments, VARIANT* result,
                           EXCEPINFO* exception, UINT* badArgument) = 0;
};

/// What a collection's `_NewEnum` gives.
struct IEnumVARIANT : hxlov::Extends<IUnknown, "00020404-0000-0000-C000-000000000046"_guid> {
    /// S_FALSE when fewer than `count` were left. `fetched` may be null.
    virtual HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumVARIANT** copy) = 0;
};

namespace hxlov {

/// A dual interface that a type library describes declares `static const TypeInfo kTypeInfo`; see type_library.h.
struct TypeInfo;

/// IDispatch for the interface that `type` describes. Without a description no member is found.
namespace dispatch {
HRESULT getTypeInfo(const TypeInfo* type, UINT index, ITypeInfo** info) noexcept;
HRESULT getIDsOfNames(const TypeInfo* type, LPCOLESTR* names, UINT count, DISPID* ids) noexcept;
HRESULT invoke(const TypeInfo* type, IDispatch* object, DISPID id, LCID locale, WORD kinds, DISPPARAMS* arguments,
               VARIANT* result, EXCEPINFO* exception, UINT* badArgument) noexcept;
}  // namespace dispatch

/// The dual interface I with its IDispatch slots filled, from its description or that of its nearest base.
template <class I>
struct Dispatching : I {
    HRESULT GetTypeInfoCount(UINT* count) final {
        if (!count) return E_POINTER;
        *count = type() ? 1 : 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) final { return dispatch::getTypeInfo(type(), index, info); }
    HRESULT GetIDsOfNames(REFIID reserved, LPCOLESTR* names, UINT count, LCID, DISPID* ids) final {
        return reserved == IID_NULL ? dispatch::getIDsOfNames(type(), names, count, ids) : DISP_E_UNKNOWNINTERFACE;
    }
    HRESULT Invoke(DISPID id, REFIID reserved, LCID locale, WORD kinds, DISPPARAMS* arguments, VARIANT* result,
                   EXCEPINFO* exception, UINT* badArgument) final {
        if (reserved != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
        return dispatch::invoke(type(), this, id, locale, kinds, arguments, result, exception, badArgument);
    }

private:
    static const TypeInfo* type() noexcept {
        if constexpr (requires { &I::kTypeInfo; }) {
            return &I::kTypeInfo;
        } else {
            return nullptr;
        }
    }
};

}  // namespace hxlov
