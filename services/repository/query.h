// The query language of ISVaultum. Nothing here touches the repository, and no query text ever reaches SQLite.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hxlov::repository {

/// The objects with these CUIDs, whole.
struct ObjectsByCuid {
    std::vector<std::u16string> cuids;

    bool operator==(const ObjectsByCuid&) const = default;
};

/// The instance of that object which ended last.
struct NewestInstance {
    std::u16string parentCuid;

    bool operator==(const NewestInstance&) const = default;
};

using Query = std::variant<ObjectsByCuid, NewestInstance>;

/// Nothing for a text that is none of the known queries. White space and the case of words are free.
std::optional<Query> parseQuery(std::u16string_view text);

}  // namespace hxlov::repository
