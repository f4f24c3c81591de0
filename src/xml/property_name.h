// The name of a persistent member. That of a container also names the elements inside it:
//
//     "Item", "List/Item"                                   a list, without and with an element around it
//     "Pair/[Name,Value]", "Pairs/Pair/[Name,Value]"        a map, likewise
//
// A name is split once, when its property map is made.

#pragma once

#include <string>
#include <string_view>

namespace hxlov {

struct PropertyName {
    std::u16string whole;
    std::u16string wrapper;  ///< Empty when the items stand directly in the object's element.
    std::u16string item;

    // Only for a map.
    std::u16string key;
    std::u16string value;
    std::u16string keyPath;
    std::u16string valuePath;

    /// Whether the element path is that of the member, of an element around its values, or of one inside it.
    bool matches(std::u16string_view path) const noexcept;
};

/// The name of a scalar or a list.
PropertyName SplitPropertyPath(std::u16string_view name);
PropertyName SplitMapPropertyPath(std::u16string_view name);

}  // namespace hxlov
