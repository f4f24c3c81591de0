/*
 * Sorts tables into chains, each grown from a start table by one table at a time. `nextTable`
 * looks for a join with just one end placed, and `place` gathers the joins that tie the new table
 * to those before it. `m_placed` is shared by all chains, which keeps a table from being placed
 * twice.
 */
#include "report/join_plan.h"

#include <algorithm>

namespace hxlov::engine {
namespace {

/// Whether the join keeps those rows of `table`, one of its two, that have no partner.
bool keeps(const Join& join, std::size_t table) {
    return join.type == hxTableJoinFullOuter ||
           join.type == (table == join.source ? hxTableJoinLeftOuter : hxTableJoinRightOuter);
}

std::optional<std::size_t> partnerOf(std::size_t table, const Join& join) {
    if (table == join.source) return join.target;
    return table == join.target ? std::optional(join.source) : std::nullopt;
}

class Planner {
public:
    Planner(std::size_t tableCount, std::span<const Join> joins) : m_joins(joins), m_placed(tableCount) {}

    void addChainFrom(std::size_t first, std::vector<JoinChain>& chains) {
        if (m_placed[first]) return;
        JoinChain& chain = chains.emplace_back();
        for (std::optional table = first; table; table = nextTable()) chain.push_back(place(*table));
    }

private:
    // True for the optional table of an outer join whose other table is still to come and can be
    // reached now. With the joins A left C, B left C and A equal B, and A placed, C waits because
    // of B; the third join then brings in B, and C follows.
    bool mustWait(std::size_t table) const {
        return std::ranges::any_of(m_joins, [&](const Join& join) {
            const auto partner = partnerOf(table, join);
            return partner && !m_placed[*partner] && keeps(join, *partner) && !keeps(join, table) &&
                   isInReach(*partner);
        });
    }

    bool isInReach(std::size_t table) const {
        return std::ranges::any_of(m_joins, [&](const Join& join) {
            const auto partner = partnerOf(table, join);
            return partner && m_placed[*partner];
        });
    }

    std::optional<std::size_t> nextTable() const {
        std::optional<std::size_t> waiting;
        for (const Join& join : m_joins) {
            // Both ends placed: the join is already applied. Neither placed: it has no table to
            // start from yet.
            if (m_placed[join.source] == m_placed[join.target]) continue;
            const std::size_t table = m_placed[join.source] ? join.target : join.source;
            if (!mustWait(table)) return table;
            if (!waiting) waiting = table;
        }
        // When every candidate has to wait, the first is taken all the same, so that the chain
        // still reaches all its tables.
        return waiting;
    }

    JoinStep place(std::size_t table) {
        JoinStep step{table};
        for (const Join& join : m_joins) {
            const auto partner = partnerOf(table, join);
            if (!partner || !m_placed[*partner]) continue;
            // Both flags start as true, and one join that drops the rows is enough to clear them.
            step.keepsEarlier = step.keepsEarlier && keeps(join, *partner);
            step.keepsOwn = step.keepsOwn && keeps(join, table);
            step.joins.push_back(&join);
        }
        m_placed[table] = true;
        return step;
    }

    std::span<const Join> m_joins;
    std::vector<bool> m_placed;
};

}  // namespace

std::vector<JoinChain> planJoins(std::size_t tableCount, std::span<const Join> joins) {
    Planner planner(tableCount, joins);
    std::vector<JoinChain> chains;
    for (const Join& join : joins) planner.addChainFrom(join.source, chains);
    // The first loop has placed both ends of every join, so what remains is in no join and forms a
    // chain of its own.
    for (std::size_t table = 0; table < tableCount; ++table) planner.addChainFrom(table, chains);
    return chains;
}

}  // namespace hxlov::engine
