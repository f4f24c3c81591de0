// A list as the repository keeps it, and what can be said about it without asking its database.

#pragma once

#include <string_view>
#include <vector>

#include "hxlov/lov.h"
#include "hxlov/query.h"

namespace hxlov::servant {

struct Level {
    CComPtr<IOHXDatabaseField> field;
    std::vector<CComPtr<IOHXDatabaseField>> descriptions;
    bool descending = false;
};

/// The objects are the owner's alone, to be changed as it likes.
struct StoredList {
    std::vector<CComPtr<IOHXTable>> tables;
    std::vector<CComPtr<IQueryJoin>> joins;
    std::vector<Level> levels;
};

/// Throws E_ACCESSDENIED for a token that the repository did not issue.
StoredList loadList(std::u16string_view token, std::u16string_view cuid);

/// For the client: the tables under their aliases, with the columns that the levels name and nothing else.
CComPtr<IOHXDatabase> databaseOf(const StoredList& list);

/// The parameters that are the client's to answer, as a report would list them.
std::vector<CComPtr<IOHXParameterField>> openParametersOf(const StoredList& list);

}  // namespace hxlov::servant
