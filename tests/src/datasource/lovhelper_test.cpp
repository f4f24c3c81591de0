#include <gmock/gmock.h>

#include "datasource/field_lookup.h"
#include "datasource/group_paths.h"
#include "datasource/report_builder.h"
#include "datasource/schema_walk.h"
#include "diagnostics/logger_binding.h"
#include "lists/lists.h"
#include "support/com.h"
#include "support/log.h"

namespace hxlov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Hands out the items of a real collection, but cannot count them.
class UncountedObjects final : public ComObject<IOHXObjects> {
public:
    explicit UncountedObjects(CComPtr<IOHXObjects> items) : m_items(std::move(items)) {}

    HRESULT get_Count(LONG*) override {
        ++countsAsked;
        return E_ACCESSDENIED;
    }
    HRESULT get_Item(LONG index, IDispatch** item) override { return m_items->get_Item(index, item); }
    HRESULT put_Item(LONG, IDispatch*) override { return E_NOTIMPL; }
    HRESULT Add(IDispatch*) override { return E_NOTIMPL; }
    HRESULT Remove(LONG) override { return E_NOTIMPL; }
    HRESULT Insert(LONG, IDispatch*) override { return E_NOTIMPL; }
    HRESULT RemoveAll() override { return E_NOTIMPL; }
    HRESULT EnsureCapacity(LONG) override { return E_NOTIMPL; }
    HRESULT Clone(VARIANT_BOOL, IOHXObjects**) override { return E_NOTIMPL; }
    HRESULT CopyTo(IOHXObjects*, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT Equals(IOHXObjects*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT get_ClassName(BSTR*) override { return E_NOTIMPL; }

    int countsAsked = 0;

private:
    CComPtr<IOHXObjects> m_items;
};

class LovHelper : public testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents({"hxengine"}); }

    static CComPtr<IOHXTable> tableWith(std::string_view name, const std::string& alias,
                                        const std::vector<std::string>& columns) {
        auto result = table(connectionInfo({}), name, alias);
        const std::string prefix = alias + ".";
        for (const auto& column : columns) {
            throwIfFailed(get(result, &IOHXTable::get_Fields)->Add(databaseField(prefix + column)));
        }
        return result;
    }

    void SetUp() override {
        ASSERT_OK(m_tables->Add(tableWith("country", "c", {"name", "code", "flag"})));
        ASSERT_OK(m_tables->Add(tableWith("country", "r", {"region"})));
    }

    /// The formulas of the columns for those names.
    Row columnsFor(std::initializer_list<std::string_view> wanted) {
        const auto metadata = create<IOHXRowsetMetaData>(CLSID_RowsetMetaData);
        buildRowsetMeta(m_database, names(wanted), m_schema, metadata, true);
        Row formulas;
        for (const auto& field : items(get(metadata, &IOHXRowsetMetaData::get_Fields))) {
            formulas.push_back(toUtf8(get(field, &IOHXField::get_FormulaForm).view()));
        }
        return formulas;
    }

    Rows segmentsFor(ILOVContext* choices) {
        Rows paths;
        for (const auto& path : buildGroupPaths(choices, m_schema)) {
            auto& segments = paths.emplace_back();
            for (const auto& segment : items(get(path, &IOHXGroupPath::get_Segments))) {
                segments.push_back(toUtf8(segment.view()));
            }
        }
        return paths;
    }

    CComPtr<IOHXDatabase> m_database = create<IOHXDatabase>(CLSID_Database);
    CComPtr<IOHXTables> m_tables = get(m_database, &IOHXDatabase::get_Tables);
    CComPtr<ILOVField> m_schema = schema({{{"Country", "C.NAME"}, {{"Code", "c.code"}, {"Flag", "c.flag"}}},
                                          {{"Region", "r.region"}, {{"Lost", "r.gone"}}}});
};

TEST_F(LovHelper, NamesBecomeTheColumnsOfALevelAndItsDescriptions) {
    EXPECT_THAT(columnsFor({"Country", "Code", "Flag"}), ElementsAre("{c.name}", "{c.code}", "{c.flag}"));
    EXPECT_THAT(columnsFor({"Country", "Flag"}), ElementsAre("{c.name}", "{c.flag}"));
    EXPECT_THAT(columnsFor({"Region"}), ElementsAre("{r.region}"));
}

TEST_F(LovHelper, OtherNamesAreRefusedWithADescription) {
    const auto refusal = [&](std::initializer_list<std::string_view> wanted) {
        EXPECT_HR(comMethod([&] { columnsFor(wanted); }), E_INVALIDARG);
        return takeErrorDescription();
    };
    EXPECT_EQ(refusal({"country"}), "lovhelper  \nfindChild@convertIOHXNamesToFields:Fail to find child country");
    EXPECT_THAT(refusal({"Code"}), HasSubstr("Fail to find child Code"));
    EXPECT_THAT(refusal({"Country", "Flag", "Code"}), HasSubstr("Fail to find Sibling: Code"));
    EXPECT_THAT(refusal({"Country", "Region"}), HasSubstr("Fail to find Sibling: Region"));
    EXPECT_THAT(refusal({"Region", "Lost"}), HasSubstr("Cannnot find field gonein Table r"));
    EXPECT_EQ(refusal({}), "");
}

TEST_F(LovHelper, TablesAreSearchedByNameOrByAlias) {
    EXPECT_TRUE(findFieldInTables(m_tables, bstr("COUNTRY"), bstr("region"), false));
    EXPECT_FALSE(findFieldInTables(m_tables, bstr("country"), bstr("region"), true));
    EXPECT_FALSE(findFieldInTables(m_tables, bstr("c"), bstr("region"), true));

    EXPECT_EQ(findItemByName(m_tables, bstr("r")), items(m_tables).back());
    EXPECT_FALSE(findItemByName(m_tables, bstr("R")));
}

TEST_F(LovHelper, AFormulaThatTheDatabaseLacksIsNamedInTheError) {
    const auto find = [&](const char* formula, const char* alias) {
        return comMethod([&] { findFieldInDatabase(m_database, bstr(formula), bstr(alias)); });
    };
    EXPECT_EQ(get(findFieldInDatabase(m_database, bstr("{c.code}"), bstr("c")), &IOHXField::get_Name), u"code");
    EXPECT_HR(find("{x.code}", "x"), E_UNEXPECTED);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("Fail to find table x"));
    EXPECT_HR(find("{r.code}", "r"), E_UNEXPECTED);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("Fail to find Field {r.code}"));
    EXPECT_HR(find("", "c"), E_INVALIDARG);
}

TEST_F(LovHelper, AContextGivesAPathForEachValueOfItsLastNode) {
    EXPECT_EQ(segmentsFor(nullptr), (Rows{{}}));
    EXPECT_EQ(segmentsFor(context({})), (Rows{{}}));
    EXPECT_EQ(segmentsFor(context({{"Country", {"x"}}, {"Region", {}}})), Rows{});
    EXPECT_EQ(segmentsFor(context({{"Country", {"x", "y]"}}, {"Region", {1, 2.5}}})),
              (Rows{{"NAME[x]", "NAME[y]]", "region[1]"}, {"NAME[x]", "NAME[y]]", "region[2.5]"}}));
    EXPECT_EQ(segmentsFor(context({{"Region", {true, false, Value::any()}}})),
              (Rows{{"region[True]"}, {"region[False]"}, {"region[*]"}}));
    EXPECT_EQ(segmentsFor(context({{"Code", {"x"}}})), (Rows{{"[x]"}}));
}

TEST_F(LovHelper, AContextHoldsNoRanges) {
    const auto choices = context({{"Country", {}}});
    ASSERT_OK(get(get(choices, &ILOVContext::get_Node, 0), &ILOVNode::get_Values)
                  ->AddRangeValue(Value(1), hxRangeValueBoundTypeInclusive, Value(2), hxRangeValueBoundTypeInclusive));
    EXPECT_HR(comMethod([&] { segmentsFor(choices); }), E_INVALIDARG);
}

CComPtr<IOHXObjects> sortOrders(std::initializer_list<LOVDSSortOrderEnum> orders) {
    auto bags = create<IOHXObjects>(CLSID_Objects);
    for (const LONG order : orders) {
        const auto bag = create<IOHXPropertyBag>(CLSID_PropertyBag);
        throwIfFailed(bag->put_LongValue(bstr("LOV_Field_Sort_Type"), order));
        throwIfFailed(bags->Add(bag));
    }
    return bags;
}

TEST_F(LovHelper, FieldsSortTypesAndDescriptionListsBecomeASchema) {
    const auto sortTypes = sortOrders({LOVDSSortOrderDescending, LOVDSSortOrderNoSort});
    const auto descriptions = create<IOHXObjects>(CLSID_Objects);
    ASSERT_OK(descriptions->Add(fields({databaseField("c.code"), databaseField("c.flag")})));
    ASSERT_OK(descriptions->Add(fields({})));
    const auto levels = fields({databaseField("c.name"), databaseField("r.region")});

    const auto expected =
        schema({{{"name", "c.name"}, {{"code", "c.code"}, {"flag", "c.flag"}}, LOVDSSortOrderDescending},
                {{"region", "r.region"}, {}, LOVDSSortOrderNoSort}});
    EXPECT_TRUE(get(buildGroupPaths(levels, sortTypes, descriptions), &ILOVField::Equals, expected));
    EXPECT_EQ(childChain(buildGroupPaths(levels, nullptr, nullptr)).size(), 2U);
    EXPECT_FALSE(buildGroupPaths(fields({}), nullptr, nullptr));
    EXPECT_HR(comMethod([&] { buildGroupPaths(levels, nullptr, sortTypes); }), E_POINTER);
}

TEST_F(LovHelper, SortTypesThatCannotBeCountedFailTheSchemaAndAWrongCountOnlyItsAssertion) {
    const LogCapture log;
    const auto uncounted = make<UncountedObjects>(sortOrders({LOVDSSortOrderDescending}));
    const bool assertsWere = g_assertsEnabled;
    for (const bool asserts : {false, true}) {
        g_assertsEnabled = asserts;
        EXPECT_HR(comMethod([&] { buildGroupPaths(fields({databaseField("c.name")}), uncounted, nullptr); }),
                  E_ACCESSDENIED)
            << asserts;
    }
    EXPECT_EQ(uncounted->countsAsked, 2);
    EXPECT_THAT(log.text(), Not(HasSubstr("nFields==nSorts")));

    const auto root = buildGroupPaths(fields({databaseField("c.name")}),
                                      sortOrders({LOVDSSortOrderDescending, LOVDSSortOrderNoSort}), nullptr);
    g_assertsEnabled = assertsWere;
    EXPECT_TRUE(get(root, &ILOVField::Equals, schema({{{"name", "c.name"}, {}, LOVDSSortOrderDescending}})));
    EXPECT_THAT(log.text(), HasSubstr("assertion lovhelper"));
    EXPECT_THAT(log.text(), HasSubstr("nFields==nSorts"));
}

TEST_F(LovHelper, ACycleInTheSchemaEndsEveryWalk) {
    for (const auto link : {&ILOVField::put_Child, &ILOVField::put_Sibling}) {
        const bool down = link == &ILOVField::put_Child;
        const auto last = (down ? childChain(m_schema) : siblingChain(m_schema)).back();
        ASSERT_OK((last->*link)(last));

        EXPECT_HR(comMethod([&] { columnsFor({"Country"}); }), E_INVALIDARG);
        EXPECT_THAT(takeErrorDescription(), HasSubstr("cycle"));
        if (down) {
            EXPECT_HR(comMethod([&] { segmentsFor(context({{"Country", {"x"}}})); }), E_INVALIDARG);
        }
        ASSERT_OK((last->*link)(nullptr));
    }
}

TEST_F(LovHelper, TheConnectionsOfADefinitionAreCollectedWithoutRepeats) {
    std::vector<CComPtr<IOHXTable>> tables;
    for (const auto* server : {"a", "a", "b", "a"}) tables.push_back(table(connectionInfo({.server = server}), "t"));
    EXPECT_EQ(items(collectConnectionInfos(queryDefinition(tables))).size(), 3U);
}

}  // namespace
}  // namespace hxlov::test
