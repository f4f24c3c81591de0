// The levels of a report, and what a group path and a rowset's metadata ask of them.

#pragma once

#include "report/tables.h"

namespace hxlov::engine {

struct Level {
    LONG handle = 0;
    Column column;
    std::vector<Column> descriptions{};
    bool descending = false;
};

/// The columns, the direction and the filters of a rowset. Only a level's own field and its description fields can be
/// asked for; anything else, and whatever could mean more than one level, gives E_INVALIDARG.
Selection selectionFor(std::span<const Level> levels, const ReportTables& tables, IOHXGroupPath* path,
                       IOHXRowsetMetaData* metadata);

}  // namespace hxlov::engine
