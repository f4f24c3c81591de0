/*
 * Checks the behaviour of single data objects: property bags, value lists, field and table lookup,
 * groups and group paths. The tests set an object up through its interfaces, then read it back as
 * text or by index. Several of them also make a call fail and check that the object still holds
 * what it held before, because input is to be taken whole or not at all.
 */
#include <optional>

#include "fixture.h"

namespace hxlov::test {
namespace {

using Objects = EngineTest;

// Turns the list into a Row of UTF-8, which can be compared with literals and is printed readably
// when a test fails.
Row textsOf(IOHXStrings* strings) {
    Row texts;
    for (const CComBSTR& text : items(strings)) texts.push_back(toUtf8(text.view()));
    return texts;
}

TEST_F(Objects, ABagConvertsWhatItHoldsAndSaysWhatItLacks) {
    const auto bag = create<IOHXPropertyBag>(CLSID_PropertyBag);
    ASSERT_OK(bag->put_LongValue(bstr("Options"), 3));
    ASSERT_OK(bag->put_StringValue(bstr("Name"), bstr("abc")));
    EXPECT_EQ(get(bag, &IOHXPropertyBag::get_LongValue, bstr("Options")), 3);
    // The number 3 is converted on reading, to the text 3 here and to true below.
    EXPECT_EQ(get(bag, &IOHXPropertyBag::get_StringValue, bstr("Options")), u"3");
    EXPECT_EQ(get(bag, &IOHXPropertyBag::get_BoolValue, bstr("Options")), VARIANT_TRUE);

    LONG number = 1;
    CComVariant value;
    CComBSTR text;
    // A text that is no number is an error, but a missing name is only S_FALSE, which still counts
    // as success. Names are matched with their case, so options is missing although Options is
    // there.
    EXPECT_HR(bag->get_LongValue(bstr("Name"), &number), DISP_E_TYPEMISMATCH);
    EXPECT_HR(bag->get_Item(bstr("options"), value.put()), S_FALSE);
    EXPECT_HR(bag->get_StringValue(bstr("options"), text.put()), S_FALSE);
    EXPECT_OK(bag->Remove(bstr("Options")));
    EXPECT_HR(bag->Remove(bstr("Options")), S_FALSE);
    EXPECT_EQ(textsOf(get(bag, &IOHXPropertyBag::get_PropertyIDs)), Row{"Name"});
}

TEST_F(Objects, ABagReadsBackItsOwnText) {
    const auto bag = create<IOHXPropertyBag>(CLSID_PropertyBag);
    // The name and the value contain the characters that separate properties in the text form, so
    // they come back only if ToString escapes them.
    ASSERT_OK(bag->put_StringValue(bstr("a=b"), bstr("c;\\")));
    ASSERT_OK(bag->put_StringValue(bstr("d"), bstr("")));
    const auto other = create<IOHXPropertyBag>(CLSID_PropertyBag);
    // This property must vanish with the next FromString, or the comparison at the end fails.
    ASSERT_OK(other->FromString(bstr("old=1")));
    ASSERT_OK(other->FromString(get(bag, &IOHXPropertyBag::ToString)));
    // Refused for its middle part, and x may not stay behind either.
    EXPECT_HR(other->FromString(bstr("x=1;no value;y=2")), E_INVALIDARG);
    EXPECT_TRUE(equal(bag, other));
}

TEST_F(Objects, ValuesTakeANullItemButNoObjectOfAnotherKind) {
    // Value::any() is stored as a null item, which the loop below shows as an asterisk. The date
    // 38053.5 counts days from 30 December 1899, and the half is noon.
    const auto list = values({"say \"hi\"", Value::any(), true, CComVariant::fromDate(38053.5)});
    ASSERT_OK(
        list->AddRangeValue(Value(1), hxRangeValueBoundTypeInclusive, Value(2.5), hxRangeValueBoundTypeExclusive));
    EXPECT_HR(list->Add(CComVariant(make<Stranger>()->unknown())), E_NOINTERFACE);

    Row formulas;
    for (const auto& item : items(list)) {
        formulas.push_back(item ? toUtf8(get(item, &IOHXValue::ComputeText).view()) : "*");
    }
    // Quotes inside a text are doubled. The range shows its bounds by its brackets: 1 belongs to
    // it and 2.5 does not.
    EXPECT_EQ(formulas, (Row{R"("say ""hi""")", "*", "True", "#2004-03-07 12:00:00#", "[1, 2.5)"}));
    EXPECT_EQ(get(items(list).at(3), &IOHXValue::DisplayText, hnLocaleEnglishUK), u"07/03/2004 12:00:00");
    // The search has to pass the null item at index 1 to reach this one.
    EXPECT_EQ(get(list, &IOHXValues::FindIndexOf, items(values({true})).at(0)), 2);
    EXPECT_EQ(get(list, &IOHXValues::FindIndexOf, items(values({false})).at(0)), -1);
}

TEST_F(Objects, FieldsAndTablesAreFoundByName) {
    const auto list = fields({databaseField("t.NAME"), databaseField("t.name"), parameter("name")});
    // The table is matched without case, but among the fields that fit, one with the exact case of
    // the name wins: {T.name} gives 1. {T.Name} fits neither exactly, so the first one, 0, is
    // taken. A name without braces is no formula.
    const std::pair<const char*, LONG> cases[] = {{"{t.name}", 1}, {"{T.Name}", 0}, {"{T.name}", 1},
                                                  {"{T.NAME}", 0}, {"{?name}", 2},  {"name", -1}};
    for (const auto& [formula, index] : cases) {
        EXPECT_EQ(get(list, &IOHXFields::Find, bstr(formula), hxFieldDisplayNameFormula, hnLocaleUserDefault), index)
            << formula;
    }

    const auto tables =
        get(queryDefinition({table(nullptr, "country", "c"), table(nullptr, "region")}), &IQueryDefinition::get_Tables);
    EXPECT_EQ(get(tables, &IOHXTables::FindByAlias, bstr("Region")), 1);
    // A table with an alias is not found by its name, while region, given no alias, is.
    EXPECT_EQ(get(tables, &IOHXTables::FindByAlias, bstr("country")), -1);
    EXPECT_EQ(get(tables, &IOHXTables::FindByAlias, BSTR{}), -1);
}

TEST_F(Objects, OnlyAGroupOfDatesOrTimesHasACondition) {
    const auto group = create<IOHXGroup>(CLSID_Group);
    ASSERT_OK(group->put_ConditionField(databaseField("t.name")));
    EXPECT_FALSE(get(group, &IOHXGroup::get_Condition));

    ASSERT_OK(group->put_ConditionField(databaseField("t.at", hxFieldValueTypeDateTimeField)));
    ASSERT_OK(query<IOHXDateCondition>(get(group, &IOHXGroup::get_Condition))->put_Condition(hxDateConditionBySecond));
    // The clone must keep the chosen condition and not make a new one from the type of its field.
    const auto kept = query<IOHXDateCondition>(get(deepClone(group), &IOHXGroup::get_Condition));
    EXPECT_EQ(get(kept, &IOHXDateCondition::get_Condition), hxDateConditionBySecond);
}

TEST_F(Objects, AShallowCloneOfAPathGrowsOnItsOwn) {
    const auto base = create<IOHXGroupPath>(CLSID_GroupPath);
    ASSERT_OK(base->AddSegment(Value("A[x]")));
    const auto path = get(base, &IOHXGroupPath::Clone, VARIANT_FALSE);
    // Even a shallow clone has a list of segments of its own, so this must not reach the base.
    ASSERT_OK(path->AddSegment(Value("B[1]")));
    EXPECT_EQ(textsOf(get(base, &IOHXGroupPath::get_Segments)), Row{"A[x]"});
    EXPECT_EQ(textsOf(get(path, &IOHXGroupPath::get_Segments)), (Row{"A[x]", "B[1]"}));
}

TEST_F(Objects, APathTextIsSplitIntoSegmentsOrRefusedWhole) {
    // An empty optional marks a text that is refused. Inside brackets ]] stands for one ], so
    // A[x]]/B[y]]] is a single segment whose slash does not split it, and A[x]] is never closed.
    const std::pair<const char*, std::optional<Row>> cases[] = {
        {"", Row{}},
        {"/", Row{}},
        {"/Country[Spain]/Type[]", Row{"Country[Spain]", "Type[]"}},
        {"A[x]]/B[y]]]/C[[/]", Row{"A[x]/B[y]]", "C[[/]"}},
        {"A", {}},
        {"A[x", {}},
        {"A[x]]", {}},
        {"[x]", {}},
        {"A[x]B[y]", {}},
        {"A[x]/", {}},
        {"A[x]//B[y]", {}},
    };
    for (const auto& [text, segments] : cases) {
        SCOPED_TRACE(text);
        const auto path = create<IOHXGroupPath>(CLSID_GroupPath);
        // Replaced when the text is accepted, even by an empty path, and kept when it is refused.
        ASSERT_OK(path->AddSegment(Value("Old[1]")));
        EXPECT_HR(path->SetPathText(bstr(text)), segments ? S_OK : E_INVALIDARG);
        EXPECT_EQ(textsOf(get(path, &IOHXGroupPath::get_Segments)), segments.value_or(Row{"Old[1]"}));
    }
}

}  // namespace
}  // namespace hxlov::test
