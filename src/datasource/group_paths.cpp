#include "datasource/group_paths.h"

#include <algorithm>
#include <numeric>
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
    /// For each value, whether it stands for any: the segments of an upper node, or the one of each path.
    std::vector<bool> any;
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

/// The nodes that give each path segments; none when the last node has no value, since then there is no path.
std::vector<Given> givenLevels(ILOVContext* context, const std::vector<Level>& levels) {
    std::vector<Given> given;
    const LONG count = context ? get(context, &ILOVContext::GetNodeCount) : 0;
    std::size_t position = 0;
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
        std::vector<bool> any;
        for (const auto& text : texts) any.push_back(text.view() == u"*");
        const std::size_t segments = last ? 1 : static_cast<std::size_t>(values);
        given.push_back({std::move(name), level, level == levels.size() ? texts.front() : CComBSTR(), position,
                         segments, last, std::move(any)});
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

/// Says what a context can ask of levels that share a column, and where this one departs from it. The engine reads
/// their values as values of `read`: those above the level asked for, or all of them when none is.
[[noreturn]] void refuseContext(const std::vector<Level>& levels, const Indexes& sharing, const Indexes& read,
                                std::size_t wanted, std::u16string_view departure) {
    const bool noneAbove = read.front() >= wanted;
    refuse(concat(
        u"\nThe levels ", listOf(levels, sharing), u" all show the column \"", levels[sharing.front()].column.view(),
        u"\", and a group path names a level by its column alone. So a context may give values for these levels only "
        u"for ",
        noneAbove ? u"all of them, since none is above the level asked for, \""
                  : u"all of those above the level asked for, \"",
        levels[wanted].name.view(), noneAbove ? u"\"" : concat(u"\", here ", listOf(levels, read)),
        read.size() == 1 ? u", with at least one value (a null one stands for any)."
                         : u": each in a node of its own, in that order, with at least one value (a null one stands "
                           u"for any); where one of them has more than one, a node of another level, with values, "
                           u"stands between each of them and the next, unless the next is the context's last node.",
        u" Or it gives values for none of them. ", departure,
        u" A view that gives each of these columns a name of its own lifts this."));
}

/// The context nodes that give values for the levels of `sharing`.
std::vector<Given> givenFor(const Indexes& sharing, const std::vector<Given>& given) {
    std::vector<Given> forThem;
    std::ranges::copy_if(given, std::back_inserter(forThem),
                         [&](const Given& each) { return std::ranges::count(sharing, each.level) != 0; });
    return forThem;
}

/// Whether the engine filters each of the `sharing` levels as the context means, in the path where the last node's
/// value is any or is not. The engine gives the segments of their column to the levels of `read`, in order and at
/// least one to each, and begins the next level only after a segment of another column, or at the path's last
/// segment; with no way to do that, it refuses the path. A level whose values include any keeps every row, as one
/// without values does, so a value read on another level does no harm where both keep every row.
bool readsAsMeant(const Indexes& sharing, const Indexes& read, const std::vector<Given>& forThem, bool lastIsAny) {
    struct Segment {
        std::size_t position;
        std::size_t level;
        bool any;
        bool last;
    };
    std::vector<Segment> segments;
    for (const Given& each : forThem) {
        for (std::size_t index = 0; index < each.count; ++index) {
            segments.push_back({each.first + index, each.level, each.last ? lastIsAny : each.any[index], each.last});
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

    /// The positions of the values that filter the level, or none when it keeps every row.
    const auto filterOn = [&](std::size_t level, const auto& levelOf) {
        Indexes positions;
        for (std::size_t index = 0; index < segments.size(); ++index) {
            if (levelOf(index) != level) continue;
            if (segments[index].any) return Indexes{};
            positions.push_back(segments[index].position);
        }
        return positions;
    };
    return std::ranges::all_of(sharing, [&](std::size_t level) {
        return filterOn(level, [&](std::size_t index) { return read[shares[index]]; }) ==
               filterOn(level, [&](std::size_t index) { return segments[index].level; });
    });
}

/// Which rule of the description the context breaks, where the engine would place a value on another level.
std::u16string departureOf(const std::vector<Level>& levels, const Indexes& read, const std::vector<Given>& forThem) {
    const auto nameOf = [&](const Given& each) { return levels[each.level].name.view(); };
    for (const Given& each : forThem) {
        if (std::ranges::count(read, each.level) == 0) {
            return concat(u"This context gives values for \"", nameOf(each), u"\", which is not one of them.");
        }
    }
    for (const std::size_t level : read) {
        if (std::ranges::none_of(forThem, [&](const Given& each) { return each.level == level; })) {
            return concat(u"This context leaves out \"", levels[level].name.view(), u"\", or gives it no value.");
        }
    }
    for (std::size_t index = 1; index < forThem.size(); ++index) {
        if (forThem[index].level < forThem[index - 1].level) {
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
                  std::size_t wanted) {
    const auto forThem = givenFor(sharing, given);
    if (forThem.empty()) return;

    Indexes read;
    std::ranges::copy_if(sharing, std::back_inserter(read), [&](std::size_t level) { return level < wanted; });
    if (read.empty()) read = sharing;

    // Each value of the last node makes a path of its own; only whether it stands for any can matter here.
    const Given& last = forThem.back();
    const bool lastIsHere = last.last;
    const auto meant = [&](bool lastIsAny) {
        return (lastIsHere && std::ranges::count(last.any, lastIsAny) == 0) ||
               readsAsMeant(sharing, read, forThem, lastIsAny);
    };
    if (meant(false) && meant(true)) return;
    refuseContext(levels, sharing, read, wanted, departureOf(levels, read, forThem));
}

}  // namespace

void requireContextLevelsInPaths(ILOVContext* context, ILOVField* schema, BSTR wantedLevel) {
    const auto levels = levelsOf(schema);
    const std::size_t wanted = levelNamed(levels, wantedLevel);
    if (wanted == levels.size()) return;

    const auto given = givenLevels(context, levels);
    requireNamedLevels(levels, given);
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
