// Walks over the schema of a list: down its levels, and along the description fields of one level.
//
// A schema comes from the client, so its links may form a cycle. Every walk follows its chain to the end, and throws
// E_INVALIDARG when it meets a node twice. The failures of the nodes are thrown too.

#pragma once

#include <vector>

#include "hxlov/lov.h"

namespace hxlov {

/// `start`, its Child, and so on; empty when `start` is null.
std::vector<CComPtr<ILOVField>> childChain(ILOVField* start);
/// `start`, its Sibling, and so on; empty when `start` is null.
std::vector<CComPtr<ILOVField>> siblingChain(ILOVField* start);

/// The first node of that chain with exactly that Name, or null.
CComPtr<ILOVField> findChild(ILOVField* start, BSTR name);
CComPtr<ILOVField> findSibling(ILOVField* start, BSTR name);

}  // namespace hxlov
