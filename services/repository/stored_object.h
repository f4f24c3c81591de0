// A repository object as plain data.

#pragma once

#include <string>
#include <variant>
#include <vector>

#include "win32/types.h"

namespace hxlov::repository {

struct StoredProperty {
    /// The names of the properties that it is nested in, and its own, joined by "/".
    std::u16string path;
    std::variant<LONG, std::u16string> value;
};

struct StoredObject {
    std::u16string cuid;
    /// Only those that hold a plain value, in order; their paths imply the others.
    std::vector<StoredProperty> properties;
};

/// The property that tells objects apart, and its values.
inline constexpr LPCWSTR kKind = u"KP_KIND";
inline constexpr LPCWSTR kListKind = u"List";
inline constexpr LPCWSTR kFieldKind = u"Field";
inline constexpr LPCWSTR kColumnKind = u"Column";

inline constexpr LPCWSTR kName = u"KP_NAME";
inline constexpr LPCWSTR kColumnLength = u"KP_METADATA_PROPERTIES/KP_METADATA_LENGTH";
inline constexpr LPCWSTR kColumnType = u"KP_METADATA_PROPERTIES/KP_METADATA_TYPE";

}  // namespace hxlov::repository
