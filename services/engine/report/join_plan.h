// The order in which a report's tables are joined.
//
// Joins apply in the order in which they were given, as far as each has a table to start from and an outer join's
// optional table can wait for all that it hangs on. Several joins that bring in one table all apply: a row without a
// partner is kept only when each of them would keep it.

#pragma once

#include <span>

#include "hxlov/report.h"
#include "report/column_type.h"

namespace hxlov::engine {

struct Link {
    Column source;
    Column target;
};

struct Join {
    std::size_t source = 0;
    std::size_t target = 0;
    HxTableJoinTypeEnum type = hxTableJoinEqual;
    std::vector<Link> links{};
};

/// One table, joined to those before it.
struct JoinStep {
    std::size_t table = 0;
    bool keepsEarlier = true;  ///< Their rows without a partner in this table.
    bool keepsOwn = true;      ///< This table's rows without a partner.
    std::vector<const Join*> joins{};
};

/// Tables that joins connect. The first has no join.
using JoinChain = std::vector<JoinStep>;

/// Every table is in exactly one chain. The steps point into `joins`.
std::vector<JoinChain> planJoins(std::size_t tableCount, std::span<const Join> joins);

}  // namespace hxlov::engine
