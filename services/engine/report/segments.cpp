/*
 * Deals the segments of a path out to levels and cuts the value from between each segment's
 * brackets. placeSegments groups the segments under the first level whose name they bear, lists
 * the namesakes of that level that may take part, and has shareOut assign the group's segments to
 * them in path order. Input that fits no level, or fits in several ways, ends in E_INVALIDARG.
 */
#include "report/segments.h"

#include <map>

#include "com/error.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

using Indexes = std::vector<std::size_t>;

/// The first level that bears the segment's name. Names may hold brackets too, so the names decide where it ends.
std::size_t levelNamedBy(std::u16string_view segment, std::span<const std::u16string> names) {
    Indexes named;
    for (std::size_t level = 0; level < names.size(); ++level) {
        // The size test comes first: it makes segment[length] a valid index and leaves room for
        // both brackets. "City[]" passes with an empty value, "City[" does not.
        const std::size_t length = names[level].size();
        if (segment.size() > length + 1 && segment[length] == u'[' && segment.back() == u']' &&
            equalsNoCase(segment.substr(0, length), names[level])) {
            named.push_back(level);
        }
    }
    if (named.empty()) {
        std::u16string fields;
        for (const auto& name : names) fields += concat(fields.empty() ? u"\"" : u", \"", name, u"\"");
        // A context node that names no level of the list gives segments without a field's name.
        throwError(E_INVALIDARG, concat(u"The segment \"", segment, u"\" names no level of the list",
                                        segment.starts_with(u'[') ? u": a node of the context names no level." : u".",
                                        u" The list's levels show the fields ", fields, u"."));
    }
    // Matches of equal length are namesakes and are told apart later. Different lengths mean that
    // the segment splits in two places: "A[x][y]" fits a level "A" as well as a level "A[x]".
    for (const std::size_t level : named) {
        if (names[level].size() != names[named.front()].size()) {
            throwError(E_INVALIDARG, concat(u"The segment \"", segment, u"\" can be read in more than one way."));
        }
    }
    return named.front();
}

/// The levels that share the name of `first`: those above the wanted one, if there are any.
Indexes namesakesOf(std::size_t first, std::span<const std::u16string> names, std::size_t wanted) {
    Indexes levels;
    // With namesakes at levels 0, 2 and 4 and level 3 wanted, 0 and 2 are taken. If the first
    // namesake is the wanted level or lies below it, the search runs to the end of the list.
    for (std::size_t level = first; level < (first < wanted ? wanted : names.size()); ++level) {
        if (equalsNoCase(names[level], names[first])) levels.push_back(level);
    }
    return levels;
}

/// For each of the segments at `positions` in the path, which of `levelCount` namesakes it goes to.
Indexes shareOut(const Indexes& positions, std::size_t levelCount, std::size_t pathLength, std::u16string_view name) {
    if (positions.size() < levelCount) {
        throwError(E_INVALIDARG, concat(u"Several levels have a field \"", name, u"\", and each needs a value."));
    }
    Indexes shares(positions.size());
    if (levelCount == 1) return shares;

    for (std::size_t index = 1; index < positions.size(); ++index) {
        // With one segment for each level, every segment begins a new one. Otherwise a gap in the
        // path does, or the path's last segment: positions 0, 1 and 3 in a path of 5 give the
        // shares 0, 0, 1.
        const bool beginsLevel = positions.size() == levelCount || positions[index] != positions[index - 1] + 1 ||
                                 positions[index] == pathLength - 1;
        shares[index] = shares[index - 1] + (beginsLevel ? 1 : 0);
    }
    // Positions 0, 1 and 2 in a path of 4 form a single run, so two levels cannot divide them: the
    // last share is 0 where 1 is needed.
    if (shares.back() != levelCount - 1) {
        throwError(E_INVALIDARG, concat(u"Several levels have a field \"", name,
                                        u"\", and it is not clear which of the values belong to which."));
    }
    return shares;
}

}  // namespace

std::vector<std::vector<std::u16string_view>> placeSegments(std::span<const std::u16string> segments,
                                                            std::span<const std::u16string> levelNames,
                                                            std::size_t wantedLevel) {
    std::map<std::size_t, Indexes> positionsByName;
    for (std::size_t position = 0; position < segments.size(); ++position) {
        positionsByName[levelNamedBy(segments[position], levelNames)].push_back(position);
    }

    // A level that gets no segment keeps an empty list.
    std::vector<std::vector<std::u16string_view>> values(levelNames.size());
    for (const auto& [first, positions] : positionsByName) {
        const std::u16string& name = levelNames[first];
        const Indexes levels = namesakesOf(first, levelNames, wantedLevel);
        const Indexes shares = shareOut(positions, levels.size(), segments.size(), name);
        for (std::size_t index = 0; index < positions.size(); ++index) {
            const std::u16string_view segment = segments[positions[index]];
            // For the name "City", "City[Oslo]" gives the 4 characters from index 5. The length
            // cannot wrap below zero, because levelNamedBy accepted only segments with room for
            // both brackets.
            values[levels[shares[index]]].push_back(segment.substr(name.size() + 1, segment.size() - name.size() - 2));
        }
    }
    return values;
}

}  // namespace hxlov::engine
