/*
 * Works out which level a rowset request means and what to select from it. `selectionFor` reads
 * the metadata's fields as `WantedField`s, takes the level from the path or, when its index is
 * negative, from `levelWith`, and then makes the filters from the path's segments. It fills in
 * columns, filters and direction; tables, joins, parameter filters and limit are left to the
 * caller.
 */
#include "report/levels.h"

#include <algorithm>

#include "com/calls.h"
#include "report/segments.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

/// A field of the metadata: one column, or only a name. A name stands for the columns that bear it exactly, where a
/// table has one, since a table may hold two columns whose names differ only in case; else for those whose names
/// differ from it only in case.
class WantedField {
public:
    WantedField(IOHXField* field, const ReportTables& tables) : m_name(get(field, &IOHXField::get_Name)) {
        if (tryQuery<IOHXDatabaseField>(field)) m_column = &tables.columnOf(field);
        if (const auto named = tryQuery<IOHXDataField>(field)) {
            if (CComBSTR name = get(named, &IOHXDataField::get_DataName); !name.empty()) m_name = std::move(name);
        }
        // Comes last, since the data name may just have replaced the field's name. With a column
        // known, the name no longer matters for matching.
        m_exactly = !m_column && tables.hasColumnNamed(name());
    }

    std::u16string_view name() const { return m_name.view(); }
    bool is(const Column& column) const {
        if (m_column) return *m_column == column;
        return m_exactly ? column.name == name() : equalsNoCase(name(), column.name);
    }

    /// Null when the level does not have it.
    const Column* in(const Level& level) const {
        if (is(level.column)) return &level.column;
        const auto found = std::ranges::find_if(level.descriptions, [&](const Column& column) { return is(column); });
        return found == level.descriptions.end() ? nullptr : &*found;
    }

private:
    CComBSTR m_name;
    const Column* m_column = nullptr;
    bool m_exactly = false;
};

/// The level that has all the fields, preferably the first of them as its own.
std::size_t levelWith(const std::vector<WantedField>& fields, std::span<const Level> levels) {
    // `fields` must not be empty, which `selectionFor` has checked.
    const WantedField& first = fields.front();
    // The first pass looks at levels whose own column is the first field, the second at those that
    // have it as a description. Say Country is a level, and the level City is described by Country
    // and Population. A request for Country alone finds the first; one for Country and Population
    // fails there in the first pass and finds City in the second.
    for (const bool asItsOwn : {true, false}) {
        std::optional<std::size_t> found;
        for (std::size_t index = 0; index < levels.size(); ++index) {
            const Level& level = levels[index];
            const auto isThere = [&](const WantedField& field) { return field.in(level) != nullptr; };
            if (first.is(level.column) != asItsOwn || !std::ranges::all_of(fields, isThere)) continue;
            // Two levels on the same column are no ambiguity: the earlier one is used.
            if (found && levels[*found].column != level.column) {
                throwError(E_INVALIDARG, concat(u"More than one level has a field \"", first.name(), u"\"."));
            }
            if (!found) found = index;
        }
        if (found) return *found;
    }
    throwError(E_INVALIDARG, concat(u"No level has the field \"", first.name(),
                                    fields.size() > 1 ? u"\" and those that follow it." : u"\"."));
}

const Column& shownColumn(const WantedField& field, const Level& level) {
    const Column* const column = field.in(level);
    if (!column) throwError(E_INVALIDARG, concat(u"The level has no field \"", field.name(), u"\"."));
    if (variantTypeOf(column->type.field) == VT_EMPTY) {
        throwError(E_INVALIDARG,
                   concat(u"The column \"", column->name, u"\" holds binary data, which a list cannot show."));
    }
    return *column;
}

std::vector<Filter> filtersOf(IOHXGroupPath* path, std::span<const Level> levels, std::size_t wanted) {
    std::vector<std::u16string> segments;
    for (const CComBSTR& segment : items(get(path, &IOHXGroupPath::get_Segments))) {
        // Copied, because the BSTRs go away with the list when the loop ends.
        segments.emplace_back(segment.view());
    }
    std::vector<std::u16string> names;
    for (const Level& level : levels) names.push_back(level.column.name);

    const auto values = placeSegments(segments, names, wanted);
    std::vector<Filter> filters;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        // A level for which the path gives no text leaves its column unfiltered.
        if (!values[index].empty()) filters.push_back(segmentFilter(levels[index].column, values[index]));
    }
    return filters;
}

}  // namespace

Selection selectionFor(std::span<const Level> levels, const ReportTables& tables, IOHXGroupPath* path,
                       IOHXRowsetMetaData* metadata) {
    std::vector<WantedField> fields;
    for (const auto& field : items(get(metadata, &IOHXRowsetMetaData::get_Fields))) fields.emplace_back(field, tables);
    if (fields.empty()) throwError(E_INVALIDARG, u"The rowset's metadata has no field.");

    const LONG given = get(path, &IOHXGroupPath::get_LevelIndex);
    // An index from the path is taken as it is, and the range check below also covers a report
    // without levels.
    const std::size_t wanted = given < 0 ? levelWith(fields, levels) : given;
    if (wanted >= levels.size()) throwError(E_INVALIDARG, concat(u"The list has no level ", toText(given), u"."));

    Selection selection{.filters = filtersOf(path, levels, wanted), .descending = levels[wanted].descending};
    // Keeps the order of the metadata's fields. When the path gave the index, this is also where a
    // field that the level lacks is refused.
    for (const WantedField& field : fields) selection.columns.push_back(shownColumn(field, levels[wanted]));
    return selection;
}

}  // namespace hxlov::engine
