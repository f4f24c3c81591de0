// The slots that many of the interfaces share.
//
// Throughout, indexes count from 0 unless a comment says otherwise, and a client serialises its calls
// on one object.

#pragma once

#include "com/dispatch.h"

namespace hxlov {

/// A dual interface that opens with the four common members.
template <class Self, IID Iid>
struct ModelObject : Extends<IDispatch, Iid> {
    /// A deep copy has copies of the objects inside; a shallow one shares them.
    virtual HRESULT Clone(VARIANT_BOOL deep, Self** clone) = 0;
    virtual HRESULT CopyTo(Self* target, VARIANT_BOOL deep) = 0;
    virtual HRESULT Equals(Self* other, VARIANT_BOOL* equal) = 0;
    virtual HRESULT get_ClassName(BSTR* name) = 0;
};

/// An ordered collection of objects. An index out of range gives DISP_E_BADINDEX.
template <class Self, class Item, IID Iid>
struct ModelCollection : ModelObject<Self, Iid> {
    using ItemInterface = Item;

    virtual HRESULT get_Item(LONG index, Item** item) = 0;
    virtual HRESULT put_Item(LONG index, Item* item) = 0;
    virtual HRESULT get_Count(LONG* count) = 0;
    virtual HRESULT Add(Item* item) = 0;
    virtual HRESULT Remove(LONG index) = 0;
    virtual HRESULT Insert(LONG index, Item* item) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT EnsureCapacity(LONG capacity) = 0;
};

}  // namespace hxlov

// Slots that keep a place in the virtual table. HXLOV_RESERVED_10(reserve) is reserve10 down to reserve1.
// clang-format off
#define HXLOV_RESERVED(name) virtual HRESULT name() { return E_NOTIMPL; }
#define HXLOV_RESERVED_5(stem) \
    HXLOV_RESERVED(stem##5) HXLOV_RESERVED(stem##4) HXLOV_RESERVED(stem##3) HXLOV_RESERVED(stem##2) \
    HXLOV_RESERVED(stem##1)
#define HXLOV_RESERVED_9(stem) \
    HXLOV_RESERVED(stem##9) HXLOV_RESERVED(stem##8) HXLOV_RESERVED(stem##7) HXLOV_RESERVED(stem##6) \
    HXLOV_RESERVED_5(stem)
#define HXLOV_RESERVED_10(stem) HXLOV_RESERVED(stem##10) HXLOV_RESERVED_9(stem)
#define HXLOV_RESERVED_20_TO_11(stem) HXLOV_RESERVED(stem##20) HXLOV_RESERVED_9(stem##1)
// clang-format on
