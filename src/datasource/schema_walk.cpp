/*
 * Collects the nodes of a schema along their Child or Sibling links, and searches such a chain for
 * a name. Both directions share one walk, which takes the link to follow as a member pointer. A
 * search collects the whole chain before it compares names, so a cycle is reported even when the
 * wanted node comes before it.
 */
#include "datasource/schema_walk.h"

#include <unordered_set>

#include "com/calls.h"
#include "diagnostics/log_source.h"
#include "diagnostics/report_error.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"lovhelper"};

using Nodes = std::vector<CComPtr<ILOVField>>;

Nodes chain(ILOVField* start, HRESULT (ILOVField::*next)(ILOVField**)) {
    Nodes nodes;
    // The raw pointers serve only as identities. `nodes` holds a reference to each, so no address
    // can be reused during the walk.
    std::unordered_set<ILOVField*> seen;
    for (CComPtr<ILOVField> node = start; node; node = get(node, next)) {
        // In the chain A, B, A the second insert of A fails, and the walk throws instead of
        // running for ever.
        if (!seen.insert(node).second) {
            const auto text = concat(u"\nThe schema has a cycle at ", get(node, &ILOVField::get_Name).view());
            kLog.error(text);
            throwReported(E_INVALIDARG, u"lovhelper ", text);
        }
        nodes.push_back(node);
    }
    return nodes;
}

CComPtr<ILOVField> findByName(const Nodes& nodes, BSTR name) {
    for (const auto& node : nodes) {
        if (sameName(get(node, &ILOVField::get_Name), name)) return node;
    }
    return {};
}

}  // namespace

Nodes childChain(ILOVField* start) { return chain(start, &ILOVField::get_Child); }

Nodes siblingChain(ILOVField* start) { return chain(start, &ILOVField::get_Sibling); }

CComPtr<ILOVField> findChild(ILOVField* start, BSTR name) { return findByName(childChain(start), name); }

CComPtr<ILOVField> findSibling(ILOVField* start, BSTR name) { return findByName(siblingChain(start), name); }

}  // namespace hxlov
