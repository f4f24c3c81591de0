// Conditions on one column, from the texts of a group path or the values of a parameter.
//
// A value stands for all that is written like it: a double for those with the same 15 digits, a time for its whole
// second, and the value of a date parameter for its whole day. What does not suit the column gives E_INVALIDARG.

#pragma once

#include <span>

#include "hxlov/query.h"
#include "report/column_type.h"

namespace hxlov::engine {

struct Bound {
    odbc::Value value;
    bool inclusive = true;

    bool operator==(const Bound&) const = default;
};

/// With neither bound: every row.
struct Range {
    std::optional<Bound> lower{};
    std::optional<Bound> upper{};
};

/// Keeps the rows whose value lies in any of the ranges. It has at least one, or keeps NULL.
struct Filter {
    Column column;
    std::vector<Range> ranges{};
    bool keepsNull = false;
};

Filter segmentFilter(const Column& column, std::span<const std::u16string_view> texts);

/// `type` is the parameter's. An empty or null value matches NULL, and a null item every row.
Filter parameterFilter(const Column& column, HxFieldValueTypeEnum type, IOHXValues* values);

}  // namespace hxlov::engine
