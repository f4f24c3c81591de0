#include "datasource/context_reading.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <ranges>
#include <set>

#include "com/calls.h"
#include "datasource/field_lookup.h"
#include "datasource/group_paths.h"
#include "datasource/schema_walk.h"
#include "diagnostics/log_source.h"
#include "diagnostics/report_error.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"lovhelper"};

/// A field of a schema, with the column of the report's database that it stands for. The engine tells columns apart as
/// the database does: by the alias of their table, without regard to case, and by their own names, with it.
struct FieldOf {
    CComBSTR name;
    CComBSTR table{};
    CComBSTR column{};

    bool showsTheColumnOf(const FieldOf& other) const {
        return !column.empty() && column.view() == other.column.view() &&
               equalsNoCase(table.view(), other.table.view());
    }
};

/// A level of a schema: its name, the name of its field, and its fields, its own first and then its description
/// fields.
struct Level {
    CComBSTR name;
    CComBSTR column;
    bool descending;
    std::vector<FieldOf> fields;

    bool showsTheColumnOf(const Level& other) const { return fields.front().showsTheColumnOf(other.fields.front()); }
};

/// A context node with values, as each path holds it: the last node gives each path one of its values.
struct Given {
    CComBSTR name;
    /// The number of levels when it names none; then `firstValue` is the text of its first value.
    std::size_t level;
    CComBSTR firstValue;
    /// Where its segments begin in a path, and how many there are.
    std::size_t first;
    std::size_t count;
    bool last;
    /// Its values, each as the number of its text among the context's; none for a value that stands for any. An upper
    /// node gives each of them as a segment, the last node one to each path.
    std::vector<std::optional<std::size_t>> values;
};

using Indexes = std::vector<std::size_t>;

/// The node's field as the report has it, which the report was built with; a field of no table has no column.
FieldOf fieldOf(ILOVField* node, IOHXDatabase* database) {
    FieldOf described{get(node, &ILOVField::get_Name)};
    const auto field = get(node, &ILOVField::get_Field);
    const auto inTable = tryQuery<IOHXDatabaseField>(field);
    if (!inTable) return described;
    const auto alias = get(inTable, &IOHXDatabaseField::get_TableAlias);
    const auto own = findFieldInDatabase(database, get(field, &IOHXField::get_FormulaForm), alias);
    described.table = get(query<IOHXDatabaseField>(own), &IOHXDatabaseField::get_TableAlias);
    described.column = get(own, &IOHXField::get_Name);
    return described;
}

std::vector<Level> levelsOf(ILOVField* schema, IOHXDatabase* database) {
    std::vector<Level> levels;
    for (const auto& node : childChain(schema)) {
        const auto field = get(node, &ILOVField::get_Field);
        std::vector<FieldOf> fields;
        for (const auto& each : siblingChain(node)) fields.push_back(fieldOf(each, database));
        levels.push_back({get(node, &ILOVField::get_Name), field ? get(field, &IOHXField::get_Name) : CComBSTR(),
                          get(node, &ILOVField::get_SortOrder) == LOVDSSortOrderDescending, std::move(fields)});
    }
    return levels;
}

std::size_t levelNamed(const std::vector<Level>& levels, BSTR name) {
    return std::ranges::find_if(levels, [&](const Level& level) { return sameName(level.name, name); }) -
           levels.begin();
}

/// The level that the engine reads for the one asked: the first that shows its very column and holds every field
/// asked for, since the fields of a rowset tell it no more. `names` follow the order of the level's fields.
std::size_t levelReadFor(const std::vector<Level>& levels, std::size_t asked, IOHXStrings* names) {
    std::vector<FieldOf> wanted;
    auto from = levels[asked].fields.begin();
    for (const auto& name : items(names)) {
        from = std::ranges::find_if(from, levels[asked].fields.end(),
                                    [&](const FieldOf& field) { return sameName(field.name, name); });
        if (from == levels[asked].fields.end()) return asked;
        wanted.push_back(*from);
    }
    const auto holdsAll = [&](const Level& level) {
        return std::ranges::all_of(wanted, [&](const FieldOf& field) {
            return std::ranges::any_of(level.fields, [&](const FieldOf& own) { return own.showsTheColumnOf(field); });
        });
    };
    for (std::size_t index = 0; index < asked; ++index) {
        if (levels[index].fields.front().showsTheColumnOf(wanted.front()) && holdsAll(levels[index])) return index;
    }
    return asked;
}

/// Whether the context asks for no rows: its last node has no values, so that there is no path.
bool asksForNothing(ILOVContext* context) {
    const LONG count = context ? get(context, &ILOVContext::GetNodeCount) : 0;
    if (count == 0) return false;
    const auto last = get(context, &ILOVContext::get_Node, count - 1);
    return get(get(last, &ILOVNode::get_Values), &IOHXValues::get_Count) <= 0;
}

/// The nodes that give each path segments; none when the last node has no value, since then there is no path.
std::vector<Given> givenLevels(ILOVContext* context, const std::vector<Level>& levels) {
    std::vector<Given> given;
    const LONG count = context ? get(context, &ILOVContext::GetNodeCount) : 0;
    std::size_t position = 0;
    std::map<std::u16string, std::size_t, std::less<>> numbers;
    for (LONG index = 0; index < count; ++index) {
        const auto node = get(context, &ILOVContext::get_Node, index);
        const LONG values = get(get(node, &ILOVNode::get_Values), &IOHXValues::get_Count);
        const bool last = index == count - 1;
        if (values <= 0) {
            if (last) return {};
            continue;
        }
        auto name = get(node, &ILOVNode::get_Name);
        const std::size_t level = levelNamed(levels, name);
        std::vector<CComBSTR> texts;
        for (const auto& value : items(get(node, &ILOVNode::get_Values))) texts.push_back(valueText(value));
        std::vector<std::optional<std::size_t>> numbered;
        for (const auto& text : texts) {
            if (text.view() == u"*") {
                numbered.emplace_back();
            } else {
                numbered.emplace_back(numbers.try_emplace(std::u16string(text.view()), numbers.size()).first->second);
            }
        }
        const std::size_t segments = last ? 1 : static_cast<std::size_t>(values);
        given.push_back({std::move(name), level, level == levels.size() ? texts.front() : CComBSTR(), position,
                         segments, last, std::move(numbered)});
        position += segments;
    }
    return given;
}

/// The groups of levels that show one column, each group in level order.
std::vector<Indexes> levelsSharingAColumn(const std::vector<Level>& levels) {
    std::vector<Indexes> groups;
    std::vector<bool> grouped(levels.size());
    for (std::size_t first = 0; first < levels.size(); ++first) {
        if (grouped[first] || levels[first].column.empty()) continue;
        Indexes group;
        for (std::size_t index = first; index < levels.size(); ++index) {
            if (!equalsNoCase(levels[index].column.view(), levels[first].column.view())) continue;
            group.push_back(index);
            grouped[index] = true;
        }
        if (group.size() > 1) groups.push_back(std::move(group));
    }
    return groups;
}

std::u16string listOf(const std::vector<Level>& levels, const Indexes& indexes) {
    std::u16string text;
    for (const std::size_t index : indexes) text += concat(text.empty() ? u"" : u", ", levels[index].name.view());
    return text;
}

[[noreturn]] void refuse(std::u16string_view text) {
    kLog.error(text);
    throwReported(E_INVALIDARG, u"lovhelper ", text);
}

/// A node that names no level gives segments without a column, which the engine cannot place.
void requireNamedLevels(const std::vector<Level>& levels, const std::vector<Given>& given) {
    for (const Given& each : given) {
        if (each.level != levels.size()) continue;
        Indexes all(levels.size());
        std::iota(all.begin(), all.end(), 0);
        refuse(concat(u"\nThe context's node \"", each.name.view(), u"\" (first value \"", each.firstValue.view(),
                      u"\") names no level of the list. Its levels are ", listOf(levels, all), u"."));
    }
}

/// The level that a list is asked for, and the one that the engine reads for it.
struct Wanted {
    std::size_t asked;
    std::size_t read;
};

/// "the level asked for, "X"", or the level that the engine reads for it.
std::u16string wantedText(const std::vector<Level>& levels, Wanted wanted) {
    const auto name = levels[wanted.read].name.view();
    return wanted.read == wanted.asked ? concat(u"the level asked for, \"", name, u"\"") : concat(u"\"", name, u"\"");
}

/// " For the level asked for, "Y", the engine reads "X", ...", where it does.
std::u16string readInsteadText(const std::vector<Level>& levels, Wanted wanted) {
    if (wanted.read == wanted.asked) return {};
    return concat(u" For the level asked for, \"", levels[wanted.asked].name.view(), u"\", the engine reads \"",
                  levels[wanted.read].name.view(),
                  u"\", the first level that shows the very same column and the fields asked for, since the fields of "
                  u"a rowset tell it no more.");
}

/// Whether two of the levels show the very same column.
bool showOneColumn(const std::vector<Level>& levels, const Indexes& sharing) {
    for (std::size_t index = 0; index < sharing.size(); ++index) {
        for (std::size_t other = index + 1; other < sharing.size(); ++other) {
            if (levels[sharing[index]].showsTheColumnOf(levels[sharing[other]])) return true;
        }
    }
    return false;
}

/// Says which contexts the engine reads as they mean for levels that share a column, and where this one departs from
/// that. The engine reads their values as values of `read`: those above the level it reads, or all of them when none
/// is.
[[noreturn]] void refuseContext(const std::vector<Level>& levels, const Indexes& sharing, const Indexes& read,
                                Wanted wanted, std::u16string_view departure) {
    const bool noneAbove = read.front() >= wanted.read;
    refuse(concat(
        u"\nThe levels ", listOf(levels, sharing), u" all show the column \"", levels[sharing.front()].column.view(),
        u"\", and a group path names a level by its column alone.", readInsteadText(levels, wanted),
        u" So the engine reads the values given for any of these levels as values of ",
        noneAbove ? concat(u"all of them, since none is above ", wantedText(levels, wanted))
                  : concat(u"those above ", wantedText(levels, wanted), u", here ", listOf(levels, read)),
        read.size() == 1 ? u"."
                         : u": in the order in which they come, at least one value for each, and a level's values side "
                           u"by side, where a value for a level whose column bears another name, or the value of the "
                           u"context's last node, begins the next level's; where there are as many values as levels, "
                           u"each value is one level's.",
        u" A context is taken when, in each of its paths (one for each value of its last node), that reading puts the "
        u"same filters on each column as the context's own nodes do: a level's filter is the values that it is given, "
        u"and there is none where it is given no value or a null one, which stands for any",
        showOneColumn(levels, sharing) ? u"; levels that show the very same column each put their filter on it" : u"",
        u". Or when it gives values for none of these levels. ", departure,
        u" A view that gives each of these levels a column with a name of its own lifts this."));
}

/// The engine sorts the values as the level that it reads is sorted.
void requireDirection(const std::vector<Level>& levels, Wanted wanted) {
    const Level& asked = levels[wanted.asked];
    const Level& read = levels[wanted.read];
    if (asked.descending == read.descending) return;
    refuse(
        concat(u"\nThe levels ", read.name.view(), u" and ", asked.name.view(),
               u" show the very same column, and only one of them is sorted in descending order.",
               readInsteadText(levels, wanted), u" So the values would come in the order of \"", read.name.view(),
               u"\". Sort the two levels in one direction, or use a view that gives each of them a column with a name "
               u"of its own."));
}

/// The context nodes that give values for the levels of `sharing`.
std::vector<Given> givenFor(const Indexes& sharing, const std::vector<Given>& given) {
    std::vector<Given> forThem;
    std::ranges::copy_if(given, std::back_inserter(forThem),
                         [&](const Given& each) { return std::ranges::count(sharing, each.level) != 0; });
    return forThem;
}

/// A value of a path: the number of its text, or none when it stands for any.
using PathValue = std::optional<std::size_t>;

/// Whether the engine filters the rows by the `sharing` levels as the context means, in the path where the last node
/// gives `lastValue`. The engine gives the segments of their column to the levels of `read`, in order and at least one
/// to each, and begins the next level only after a segment of another column, or at the path's last segment; with no
/// way to do that, it refuses the path. A level keeps every row where its values include any, or where it has none.
/// Levels that show the very same column filter it together, so it matters only which filters that column gets.
bool readsAsMeant(const std::vector<Level>& levels, const Indexes& sharing, const Indexes& read,
                  const std::vector<Given>& forThem, PathValue lastValue) {
    struct Segment {
        std::size_t position;
        std::size_t level;
        PathValue value;
        bool last;
    };
    std::vector<Segment> segments;
    for (const Given& each : forThem) {
        for (std::size_t index = 0; index < each.count; ++index) {
            segments.push_back({each.first + index, each.level, each.last ? lastValue : each.values[index], each.last});
        }
    }
    if (segments.size() < read.size()) return false;

    Indexes shares(segments.size());
    for (std::size_t index = 1; read.size() > 1 && index < segments.size(); ++index) {
        const bool beginsLevel = segments.size() == read.size() ||
                                 segments[index].position != segments[index - 1].position + 1 || segments[index].last;
        shares[index] = shares[index - 1] + (beginsLevel ? 1 : 0);
    }
    if (shares.back() != read.size() - 1) return false;

    using Filter = std::set<std::size_t>;
    /// The values that filter the level; none when it keeps every row.
    const auto filterOn = [&](std::size_t level, const auto& levelOf) -> std::optional<Filter> {
        Filter values;
        for (std::size_t index = 0; index < segments.size(); ++index) {
            if (levelOf(index) != level) continue;
            if (!segments[index].value) return std::nullopt;
            values.insert(*segments[index].value);
        }
        return values.empty() ? std::nullopt : std::optional(values);
    };
    /// The filters on the column of `shown`, from all the levels that show it.
    const auto filtersOfColumn = [&](std::size_t shown, const auto& levelOf) {
        std::set<Filter> filters;
        for (const std::size_t level : sharing) {
            if (!levels[level].showsTheColumnOf(levels[shown])) continue;
            if (auto filter = filterOn(level, levelOf)) filters.insert(std::move(*filter));
        }
        return filters;
    };
    return std::ranges::all_of(sharing, [&](std::size_t level) {
        return filtersOfColumn(level, [&](std::size_t index) { return read[shares[index]]; }) ==
               filtersOfColumn(level, [&](std::size_t index) { return segments[index].level; });
    });
}

/// The values of the last node that can be told apart here: any, those that another node gives too, and one for all
/// the others, which fare alike. With no last node among `forThem`, the value does not matter.
std::vector<PathValue> lastValuesOf(const std::vector<Given>& forThem) {
    const Given& last = forThem.back();
    if (!last.last) return {PathValue()};
    std::set<std::size_t> upper;
    for (const Given& each : forThem) {
        if (&each == &last) continue;
        for (const PathValue value : each.values) {
            if (value) upper.insert(*value);
        }
    }
    std::set<PathValue> kinds;
    constexpr auto kOther = std::numeric_limits<std::size_t>::max();
    for (const PathValue value : last.values) {
        kinds.insert(!value || upper.contains(*value) ? value : PathValue(kOther));
    }
    return {kinds.begin(), kinds.end()};
}

/// Which rule of the description the context breaks, where the engine would place a value on another level.
std::u16string departureOf(const std::vector<Level>& levels, const Indexes& read, const std::vector<Given>& forThem) {
    const auto nameOf = [&](const Given& each) { return levels[each.level].name.view(); };
    for (const Given& each : forThem) {
        if (std::ranges::count(read, each.level) == 0) {
            return concat(u"This context gives values for \"", nameOf(each), u"\", which is not among ",
                          listOf(levels, read), u".");
        }
    }
    for (const std::size_t level : read) {
        if (std::ranges::none_of(forThem, [&](const Given& each) { return each.level == level; })) {
            return concat(u"This context leaves out \"", levels[level].name.view(), u"\", or gives it no value.");
        }
    }
    const auto twins = [&](const Given& one, const Given& other) {
        return levels[one.level].showsTheColumnOf(levels[other.level]);
    };
    for (std::size_t index = 1; index < forThem.size(); ++index) {
        // The values of levels over the very same column filter it alike, in either order.
        if (forThem[index].level < forThem[index - 1].level && !twins(forThem[index], forThem[index - 1])) {
            return concat(u"This context gives the values for \"", nameOf(forThem[index]), u"\" after those for \"",
                          nameOf(forThem[index - 1]), u"\".");
        }
    }
    // With one level to read, or one value for each, every value lands where its node says.
    std::size_t segments = 0;
    for (const Given& each : forThem) segments += each.count;
    for (std::size_t index = 1; read.size() > 1 && segments > read.size() && index < forThem.size(); ++index) {
        const Given& before = forThem[index - 1];
        const Given& each = forThem[index];
        const bool beginsLevel = each.first != before.first + before.count || each.last;
        if (beginsLevel == (each.level != before.level)) continue;
        return each.level != before.level ? concat(u"This context's values for \"", nameOf(before), u"\" and \"",
                                                   nameOf(each), u"\" cannot be told apart.")
                                          : concat(u"This context's values for \"", nameOf(each),
                                                   u"\" lie in two nodes apart, and would be read as values of two "
                                                   u"levels.");
    }
    return u"This context's values would be read on other levels than its nodes name.";
}

/// Refuses the context where the engine would read its values for the levels of `sharing` on other levels than its
/// nodes name, in any of its paths, or would refuse them.
void requireOrder(const std::vector<Level>& levels, const Indexes& sharing, const std::vector<Given>& given,
                  Wanted wanted) {
    const auto forThem = givenFor(sharing, given);
    if (forThem.empty()) return;

    Indexes read;
    std::ranges::copy_if(sharing, std::back_inserter(read), [&](std::size_t level) { return level < wanted.read; });
    if (read.empty()) read = sharing;

    // Each value of the last node makes a path of its own.
    const auto meant = [&](PathValue lastValue) { return readsAsMeant(levels, sharing, read, forThem, lastValue); };
    if (std::ranges::all_of(lastValuesOf(forThem), meant)) return;
    refuseContext(levels, sharing, read, wanted, departureOf(levels, read, forThem));
}

}  // namespace

void requireContextLevelsInPaths(IOHXDatabase* database, ILOVContext* context, ILOVField* schema, IOHXStrings* names) {
    const auto levels = levelsOf(schema, database);
    const std::size_t asked = levelNamed(levels, get(names, &IOHXStrings::get_Item, 0));
    if (asked == levels.size() || asksForNothing(context)) return;

    const Wanted wanted{asked, levelReadFor(levels, asked, names)};
    const auto given = givenLevels(context, levels);
    requireNamedLevels(levels, given);
    requireDirection(levels, wanted);
    for (const auto& sharing : levelsSharingAColumn(levels)) requireOrder(levels, sharing, given, wanted);
}

}  // namespace hxlov
