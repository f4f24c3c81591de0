#include "datasource/group_paths.h"

#include <algorithm>
#include <ranges>

#include "com/activation.h"
#include "com/calls.h"
#include "datasource/schema_walk.h"
#include "diagnostics/log_source.h"
#include "diagnostics/report_error.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"lovhelper"};

void requireArgument(const IUnknown* argument) {
    if (!argument) kLog.fail(E_POINTER, u"\nNULL pointer@buildGroupPaths");
}

/// A node for each field, joined by `link`.
std::vector<CComPtr<ILOVField>> linkedNodes(IOHXFields* fields, HRESULT (ILOVField::*link)(ILOVField*)) {
    requireArgument(fields);
    std::vector<CComPtr<ILOVField>> nodes;
    for (const auto& field : items(fields)) {
        const auto node = create<ILOVField>(CLSID_LOVField);
        throwIfFailed(node->put_Field(field));
        throwIfFailed(node->put_Name(get(field, &IOHXField::get_Name)));
        if (!nodes.empty()) throwIfFailed((nodes.back()->*link)(node));
        nodes.push_back(node);
    }
    return nodes;
}

CComBSTR valueText(IOHXValue* item) {
    if (!item) return CComBSTR(u"*");

    const auto constant = tryQuery<IOHXConstantValue>(item);
    if (!constant) {
        kLog.fail(E_INVALIDARG,
                  u"\nNULL pointer@buildGroupPaths:ILOVContext object should hold IOHXConstantValue object");
    }
    const auto value = get(constant, &IOHXConstantValue::get_Value);
    if (value.vt == VT_BOOL) return CComBSTR(value.boolVal ? u"True" : u"False");
    return CComBSTR::copyOf(changeType(value, VT_BSTR).bstrVal);
}

/// "field[value]" for each value of the node. A node that names no level has no field, which the engine refuses.
std::vector<CComVariant> segmentsOf(ILOVNode* node, ILOVField* schema) {
    const auto values = items(get(node, &ILOVNode::get_Values));
    const auto level = findChild(schema, get(node, &ILOVNode::get_Name));
    const auto fieldName = level ? get(get(level, &ILOVField::get_Field), &IOHXField::get_Name) : CComBSTR();

    std::vector<CComVariant> segments;
    segments.reserve(values.size());
    for (const auto& value : values) {
        segments.emplace_back(concat(fieldName.view(), u"[", valueText(value).view(), u"]"));
    }
    return segments;
}

/// A level of a schema: its name, and the name of its field.
struct Level {
    CComBSTR name;
    CComBSTR column;
};

/// A context node that names a level.
struct Given {
    std::size_t level;
    bool absentFromPaths;
    bool last;
    /// Upper nodes with more than one value: each path holds all of them.
    bool severalInEachPath;
    /// Of those before it, in any level or none.
    std::size_t nodesWithValuesBefore;
};

using Indexes = std::vector<std::size_t>;

std::vector<Level> levelsOf(ILOVField* schema) {
    std::vector<Level> levels;
    for (const auto& node : childChain(schema)) {
        const auto field = get(node, &ILOVField::get_Field);
        levels.push_back({get(node, &ILOVField::get_Name), field ? get(field, &IOHXField::get_Name) : CComBSTR()});
    }
    return levels;
}

std::size_t levelNamed(const std::vector<Level>& levels, BSTR name) {
    return std::ranges::find_if(levels, [&](const Level& level) { return sameName(level.name, name); }) -
           levels.begin();
}

std::vector<Given> givenLevels(ILOVContext* context, const std::vector<Level>& levels) {
    std::vector<Given> given;
    const LONG count = context ? get(context, &ILOVContext::GetNodeCount) : 0;
    std::size_t nodesWithValues = 0;
    for (LONG index = 0; index < count; ++index) {
        const auto node = get(context, &ILOVContext::get_Node, index);
        const LONG values = get(get(node, &ILOVNode::get_Values), &IOHXValues::get_Count);
        const std::size_t level = levelNamed(levels, get(node, &ILOVNode::get_Name));
        // Each value of the last node makes a path of its own; an upper node without values is absent from all.
        const bool last = index == count - 1;
        if (level != levels.size()) {
            given.push_back({level, !last && values == 0, last, !last && values > 1, nodesWithValues});
        }
        if (values > 0) ++nodesWithValues;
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

/// Says what a context can ask of levels that share a column, and where this one departs from it.
[[noreturn]] void refuseContext(const std::vector<Level>& levels, const Indexes& sharing, const Indexes& above,
                                std::size_t wanted, std::u16string_view departure) {
    const auto text = concat(
        u"\nThe levels ", listOf(levels, sharing), u" all show the column \"", levels[sharing.front()].column.view(),
        u"\", and a group path names a level by its column alone. So a context may give values for these levels only "
        u"for all of those above the level asked for, \"",
        levels[wanted].name.view(),
        above.empty() ? u"\": here there are none, so it gives values for none of them."
                      : concat(u"\", here ", listOf(levels, above),
                               u": each in a node of its own, in that order, with at least one value (a null one "
                               u"stands for any); where one of them has more than one, a node of another level, "
                               u"with values, stands between each of them and the next, unless the next is the "
                               u"context's last node. Or it gives values for none of them."),
        u" ", departure, u" A view that gives each of these columns a name of its own lifts this.");
    kLog.error(text);
    throwReported(E_INVALIDARG, u"lovhelper ", text);
}

/// The nodes for the levels of `sharing` must name those above the wanted level, each in turn, or none of them.
void requireOrder(const std::vector<Level>& levels, const Indexes& sharing, const std::vector<Given>& given,
                  std::size_t wanted) {
    std::vector<Given> forThem;
    std::ranges::copy_if(given, std::back_inserter(forThem),
                         [&](const Given& each) { return std::ranges::count(sharing, each.level) != 0; });
    if (forThem.empty()) return;

    Indexes above;
    std::ranges::copy_if(sharing, std::back_inserter(above), [&](std::size_t level) { return level < wanted; });
    for (std::size_t index = 0; index < std::max(above.size(), forThem.size()); ++index) {
        if (index == forThem.size()) {
            refuseContext(levels, sharing, above, wanted,
                          concat(u"This context leaves out \"", levels[above[index]].name.view(), u"\"."));
        }
        const Given& each = forThem[index];
        if (index == above.size() || each.level != above[index] || each.absentFromPaths) {
            refuseContext(
                levels, sharing, above, wanted,
                concat(u"This context's values for \"", levels[each.level].name.view(), u"\" do not keep to that."));
        }
    }

    // A path holds the values of these levels one after the other, so where one of them has several, only a segment
    // of another level, or the last node's own, shows where the next begins.
    if (std::ranges::none_of(forThem, &Given::severalInEachPath)) return;
    for (std::size_t index = 1; index < forThem.size(); ++index) {
        const Given& before = forThem[index - 1];
        const Given& each = forThem[index];
        if (!each.last && each.nodesWithValuesBefore == before.nodesWithValuesBefore + 1) {
            refuseContext(levels, sharing, above, wanted,
                          concat(u"This context's values for \"", levels[before.level].name.view(), u"\" and \"",
                                 levels[each.level].name.view(), u"\" cannot be told apart."));
        }
    }
}

}  // namespace

void requireContextLevelsInPaths(ILOVContext* context, ILOVField* schema, BSTR wantedLevel) {
    const auto levels = levelsOf(schema);
    const std::size_t wanted = levelNamed(levels, wantedLevel);
    if (wanted == levels.size()) return;

    const auto given = givenLevels(context, levels);
    for (const auto& sharing : levelsSharingAColumn(levels)) requireOrder(levels, sharing, given, wanted);
}

CComPtr<ILOVField> buildGroupPaths(IOHXFields* fields) {
    const auto nodes = linkedNodes(fields, &ILOVField::put_Sibling);
    return nodes.empty() ? nullptr : nodes.front();
}

CComPtr<ILOVField> buildGroupPaths(IOHXFields* groupFields, IOHXObjects* sortTypes, IOHXObjects* descriptionLists) {
    const auto levels = linkedNodes(groupFields, &ILOVField::put_Child);
    if (sortTypes) {
        const LONG sortCount = get(sortTypes, &IOHXObjects::get_Count);
        kLog.assertThat(std::ssize(levels) == sortCount, "nFields==nSorts");
    }

    LONG index = 0;
    for (const auto& level : levels) {
        if (sortTypes) {
            const auto bag = query<IOHXPropertyBag>(get(sortTypes, &IOHXObjects::get_Item, index));
            const LONG order = get(bag, &IOHXPropertyBag::get_LongValue, CComBSTR(kFieldSortType));
            throwIfFailed(level->put_SortOrder(static_cast<LOVDSSortOrderEnum>(order)));
        }
        if (descriptionLists) {
            const auto descriptions = tryQuery<IOHXFields>(get(descriptionLists, &IOHXObjects::get_Item, index));
            kLog.assertThat(descriptions, "spDescFields != NULL");
            throwIfFailed(level->put_Sibling(buildGroupPaths(descriptions)));
        }
        ++index;
    }
    return levels.empty() ? nullptr : levels.front();
}

std::vector<CComPtr<IOHXGroupPath>> buildGroupPaths(ILOVContext* context, ILOVField* schema) {
    requireArgument(schema);
    const LONG count = context ? get(context, &ILOVContext::GetNodeCount) : 0;
    const auto base = create<IOHXGroupPath>(CLSID_GroupPath);
    if (count == 0) return {base};

    base->put_LevelIndex(-1);
    const auto segmentsAt = [&](LONG index) { return segmentsOf(get(context, &ILOVContext::get_Node, index), schema); };
    for (LONG index = 0; index < count - 1; ++index) {
        for (const auto& segment : segmentsAt(index)) throwIfFailed(base->AddSegment(segment));
    }

    std::vector<CComPtr<IOHXGroupPath>> paths;
    for (const auto& segment : segmentsAt(count - 1)) {
        paths.push_back(get(base, &IOHXGroupPath::Clone, VARIANT_FALSE));
        throwIfFailed(paths.back()->AddSegment(segment));
    }
    return paths;
}

}  // namespace hxlov
