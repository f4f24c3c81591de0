// The methods of a list, each written once over a std::vector, and the collection class that is made of them:
//
//     class Prompts final : public model::Collection<model::Object<Prompts, IPrompts>> {
//     public:
//         static constexpr LPCWSTR kClassName = u"HXPrompts.Prompts";
//     };
//
// Indexes count from 0, and one out of range gives DISP_E_BADINDEX.

#pragma once

#include "model/object.h"

namespace hxlov::model {

namespace detail {

template <class T>
T itemFrom(const auto& value) {
    if constexpr (std::same_as<T, CComBSTR>) {
        return CComBSTR::copyOf(value);
    } else {
        return T(value);
    }
}

inline bool isBelow(LONG index, std::size_t limit) noexcept {
    return index >= 0 && static_cast<std::size_t>(index) < limit;
}

}  // namespace detail

HRESULT getCount(const auto& list, LONG* count) noexcept { return copyOut(static_cast<LONG>(list.size()), count); }

template <class T, class Out>
HRESULT getAt(const std::vector<T>& list, LONG index, Out* item) noexcept {
    if (detail::isBelow(index, list.size())) return copyOut(list[index], item);
    if (!item) return E_POINTER;
    *item = Out{};
    return DISP_E_BADINDEX;
}

template <class T>
HRESULT putAt(std::vector<T>& list, LONG index, const auto& item) noexcept {
    return detail::isBelow(index, list.size()) ? copyIn(list[index], item) : DISP_E_BADINDEX;
}

/// An index equal to the count appends.
template <class T>
HRESULT insertAt(std::vector<T>& list, LONG index, const auto& item) noexcept {
    if (!detail::isBelow(index, list.size() + 1)) return DISP_E_BADINDEX;
    return comMethod([&] { list.insert(list.begin() + index, detail::itemFrom<T>(item)); });
}

template <class T>
HRESULT append(std::vector<T>& list, const auto& item) noexcept {
    return comMethod([&] { list.push_back(detail::itemFrom<T>(item)); });
}

HRESULT removeAt(auto& list, LONG index) noexcept {
    if (!detail::isBelow(index, list.size())) return DISP_E_BADINDEX;
    list.erase(list.begin() + index);
    return S_OK;
}

HRESULT removeAll(auto& list) noexcept {
    list.clear();
    return S_OK;
}

HRESULT ensureCapacity(auto& list, LONG capacity) noexcept {
    return capacity < 0 ? E_INVALIDARG : comMethod([&] { list.reserve(capacity); });
}

/// The index of the first item from `first` on that `matches`; -1 when there is none.
LONG indexOf(const auto& list, auto matches, LONG first = 0) {
    for (LONG index = first; detail::isBelow(index, list.size()); ++index) {
        if (matches(list[index])) return index;
    }
    return -1;
}

/// The whole of a `_NewEnum`: an enumerator over the items as they are now.
HRESULT getEnumerator(const auto& list, IUnknown** enumerator) noexcept {
    return comMethod(enumerator, [&] { return enumerate(std::vector<CComVariant>(list.begin(), list.end())); });
}

/// Implements a ModelCollection on top of `Base`. It holds no null item: one is refused with E_POINTER.
template <class Base>
class Collection : public Base {
    using Item = typename Base::DefaultInterface::ItemInterface;

public:
    /// What an item is called in XML. A class may declare its own.
    static constexpr LPCWSTR kItemName = u"Item";
    static constexpr auto members() { return std::tuple(Member{Base::Class::kItemName, &Collection::m_items}); }

    HRESULT get_Item(LONG index, Item** item) final { return getAt(m_items, index, item); }
    HRESULT put_Item(LONG index, Item* item) final { return item ? putAt(m_items, index, item) : E_POINTER; }
    HRESULT get_Count(LONG* count) final { return getCount(m_items, count); }
    HRESULT Add(Item* item) final { return item ? append(m_items, item) : E_POINTER; }
    HRESULT Remove(LONG index) final { return removeAt(m_items, index); }
    HRESULT Insert(LONG index, Item* item) final { return item ? insertAt(m_items, index, item) : E_POINTER; }
    HRESULT RemoveAll() final { return removeAll(m_items); }
    HRESULT EnsureCapacity(LONG capacity) final { return ensureCapacity(m_items, capacity); }

protected:
    std::vector<CComPtr<Item>> m_items;
};

}  // namespace hxlov::model
