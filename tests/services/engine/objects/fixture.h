// What the tests of the engine's data classes share.

#pragma once

#include "hxlov/report.h"
#include "lists/lists.h"
#include "support/com.h"

namespace hxlov::test {

class EngineTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents({"hxengine", "msxml"}); }
};

template <class I>
bool equal(const CComPtr<I>& left, const CComPtr<I>& right) {
    return get(left, &I::Equals, right) == VARIANT_TRUE;
}

template <class I>
CComPtr<I> deepClone(const CComPtr<I>& object) {
    return query<I>(get(object, &I::Clone, VARIANT_TRUE));
}

/// An object of nobody's model.
struct Stranger final : ComObject<IDispatch> {};

/// Two tables on one connection.
inline CComPtr<IQueryDefinition> twoTables() {
    const auto logon = connectionInfo({.driver = "SQLite3", .database = "places.db"});
    return queryDefinition({table(logon, "country", "c"), table(logon, "region", "r", {parameter("Kind")})},
                           {join("c.code", "r.country", queryJoinLeftOuter)});
}

inline bool sharesOneConnection(IQueryDefinition* definition) {
    const auto tables = items(get(definition, &IQueryDefinition::get_Tables));
    const auto first = get(tables.at(0), &IOHXTable::get_ConnectionInfo);
    return first && first == get(tables.at(1), &IOHXTable::get_ConnectionInfo);
}

/// One level with so many description fields, the last of which has that name.
inline CComPtr<ILOVField> siblingChain(int length, std::string_view lastName = "last") {
    auto first = create<ILOVField>(CLSID_LOVField);
    throwIfFailed(first->put_Name(bstr(lastName)));
    for (int i = 0; i < length; ++i) {
        const auto node = create<ILOVField>(CLSID_LOVField);
        throwIfFailed(node->put_Sibling(first));
        first = node;
    }
    return first;
}

}  // namespace hxlov::test
