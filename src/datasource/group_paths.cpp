/*
 * Converts between fields, schema nodes and the engine's group paths. Two overloads of
 * buildGroupPaths make schemas through linkedNodes: one joins description fields by Sibling, the
 * other joins levels by Child and hangs a Sibling chain from each level. The third overload reads
 * a context against such a schema: segmentsOf finds the level that a context node names and writes
 * its values as text, and the segments are then added to the paths in the order of the nodes.
 */
#include "datasource/group_paths.h"

#include "com/activation.h"
#include "com/calls.h"
#include "datasource/schema_walk.h"
#include "diagnostics/log_source.h"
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
        // The link runs from the previous node to the new one. For fields A, B, C, A leads to B
        // and B to C, so callers need to hand out only the front node.
        if (!nodes.empty()) throwIfFailed((nodes.back()->*link)(node));
        nodes.push_back(node);
    }
    return nodes;
}

/// "field[value]" for each value of the node. A node that names no level has no field, which the engine refuses.
std::vector<CComVariant> segmentsOf(ILOVNode* node, ILOVField* schema) {
    const auto values = items(get(node, &ILOVNode::get_Values));
    const auto level = findChild(schema, get(node, &ILOVNode::get_Name));
    const auto fieldName = level ? get(get(level, &ILOVField::get_Field), &IOHXField::get_Name) : CComBSTR();

    std::vector<CComVariant> segments;
    segments.reserve(values.size());
    // For a field Country, the values France and null become "Country[France]" and "Country[*]".
    for (const auto& value : values) {
        segments.emplace_back(concat(fieldName.view(), u"[", valueText(value).view(), u"]"));
    }
    return segments;
}

}  // namespace

// The null test precedes the query because a null item is a valid choice, whereas an object that
// is no constant value is refused with E_INVALIDARG.
CComBSTR valueText(IOHXValue* item) {
    if (!item) return CComBSTR(u"*");

    const auto constant = tryQuery<IOHXConstantValue>(item);
    if (!constant) {
        kLog.fail(E_INVALIDARG,
                  u"\nNULL pointer@buildGroupPaths:ILOVContext object should hold IOHXConstantValue object");
    }
    const auto value = get(constant, &IOHXConstantValue::get_Value);
    // Booleans are spelled out here because the usual Automation conversion of a VT_BOOL to text
    // gives "-1" or "0".
    if (value.vt == VT_BOOL) return CComBSTR(value.boolVal ? u"True" : u"False");
    // The converted variant is a temporary that frees its string at the end of the statement, so
    // the text has to be copied.
    return CComBSTR::copyOf(changeType(value, VT_BSTR).bstrVal);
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

    // Sort types and descriptions belong to a level by position alone, counted from 0: the third
    // level takes item 2 of each collection.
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
            // Child leads to the next level and Sibling to this level's descriptions. An empty
            // list of descriptions gives a null Sibling.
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
    // The values of all nodes but the last go into the one base path, which every result shares.
    for (LONG index = 0; index < count - 1; ++index) {
        for (const auto& segment : segmentsAt(index)) throwIfFailed(base->AddSegment(segment));
    }

    std::vector<CComPtr<IOHXGroupPath>> paths;
    // With Country holding France, and then City holding Paris and Lyon, two paths result, both
    // under "Country[France]": one adds "City[Paris]", the other "City[Lyon]". A last node without
    // values gives no path at all.
    for (const auto& segment : segmentsAt(count - 1)) {
        // Each value gets its own clone, so the base stays as it was for the next value.
        paths.push_back(get(base, &IOHXGroupPath::Clone, VARIANT_FALSE));
        throwIfFailed(paths.back()->AddSegment(segment));
    }
    return paths;
}

}  // namespace hxlov
