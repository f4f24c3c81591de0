// IUnknown, and how an interface states its base and its identifier.

#pragma once

#include <concepts>

#include "com/guid.h"
#include "com/hresult.h"

struct IUnknown {
    static constexpr IID kIid = "00000000-0000-0000-C000-000000000046"_guid;

    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

inline constexpr IID IID_IUnknown = IUnknown::kIid;

namespace hxlov {

/// The head of every other interface; it adds no slot: struct IFoo : Extends<IUnknown, "..."_guid> { ... };
template <class BaseInterface, IID Iid>
struct Extends : BaseInterface {
    using Base = BaseInterface;
    static constexpr IID kIid = Iid;
};

template <class T>
concept Interface = std::derived_from<T, IUnknown>;

}  // namespace hxlov

struct IClassFactory : hxlov::Extends<IUnknown, "00000001-0000-0000-C000-000000000046"_guid> {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};
