/*
 * Exercises the prompt objects of the hxprompts component through their COM interfaces: copying,
 * equality, index rules, lookups and properties. The suite registers the component once, before
 * the first test creates an object. The helpers build values, rows and groups from plain text and
 * turn them back into a Row of text, so that expectations stay readable. Failures while building
 * objects throw, whereas the calls under test have their HRESULTs checked.
 */
#include "lists/lists.h"
#include "support/com.h"

namespace hxlov::test {
namespace {

class Prompts : public testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents({"hxprompts"}); }
};

CComPtr<IValue> discrete(std::string_view text) {
    auto value = create<IDiscreteValue>(CLSID_PromptDiscreteValue);
    throwIfFailed(value->put_Value(bstr(text)));
    return value;
}

CComPtr<IValues> row(std::initializer_list<std::string_view> texts) {
    auto cells = create<IValues>(CLSID_PromptValues);
    for (const auto text : texts) throwIfFailed(cells->Add(discrete(text)));
    return cells;
}

// Every cell is queried for IDiscreteValue, so this is for rows without range values.
Row textsOf(IValues* cells) {
    Row texts;
    for (const auto& cell : items(cells)) {
        texts.push_back(toUtf8(get(query<IDiscreteValue>(cell), &IDiscreteValue::get_Value).view()));
    }
    return texts;
}

// The collection holds one group with one prompt. The two names are separate because groups are
// looked up by the one and prompts by the other.
CComPtr<IPromptGroups> groupWithPrompt(std::string_view groupName, std::string_view promptName) {
    const auto prompt = create<IPrompt>(CLSID_Prompt);
    throwIfFailed(prompt->put_Name(bstr(promptName)));
    const auto group = create<IPromptGroup>(CLSID_PromptGroup);
    throwIfFailed(group->put_Name(bstr(groupName)));
    throwIfFailed(group->AddPrompt(prompt));
    auto groups = create<IPromptGroups>(CLSID_PromptGroups);
    throwIfFailed(groups->Add(group));
    return groups;
}

Row answersIn(IPromptGroups* groups) { return textsOf(get(promptNamed(groups, "Year"), &IPrompt::get_Values)); }

TEST_F(Prompts, ADeepCopyKeepsItsAnswersAndAShallowOneFollowsTheSource) {
    const auto asked = groupWithPrompt("Parameter:Year", "Year");
    answer(asked, "Year", {"2004", "2005"});
    // The target starts with a group of its own, to show that CopyTo replaces the content instead
    // of adding to it: afterwards "Parameter:Year" is its sole group.
    const auto deep = groupWithPrompt("replaced", "by the copy");
    ASSERT_OK(asked->CopyTo(deep, VARIANT_TRUE));
    const auto shallow = get(asked, &IPromptGroups::Clone, VARIANT_FALSE);
    EXPECT_EQ(get(asked, &IPromptGroups::Equals, deep), VARIANT_TRUE);

    // The change goes to the value object inside the source. The shallow clone shares that object
    // and reads 1999, while the deep copy has its own and keeps 2004, which also turns the earlier
    // equality into a difference.
    const auto first = get(get(promptNamed(asked, "Year"), &IPrompt::get_Values), &IValues::get_Item, 0);
    ASSERT_OK(query<IDiscreteValue>(first)->put_Value(bstr("1999")));

    EXPECT_EQ(groupNames(deep), Row{"Parameter:Year"});
    EXPECT_EQ(answersIn(deep), (Row{"2004", "2005"}));
    EXPECT_EQ(answersIn(shallow), (Row{"1999", "2005"}));
    EXPECT_EQ(get(asked, &IPromptGroups::Equals, deep), VARIANT_FALSE);
}

TEST_F(Prompts, AValueIsOfExactlyOneKind) {
    const auto range = create<IValue>(CLSID_PromptRangeValue);
    EXPECT_FALSE(tryQuery<IDiscreteValue>(range));
    EXPECT_FALSE(tryQuery<IRangeValue>(discrete("")));
    EXPECT_TRUE(tryQuery<IRangeValue>(get(range, &IValue::Clone, VARIANT_TRUE)));
    // Comparing values of different kinds is a plain "not equal", but copying one into the other
    // is an error, since a value cannot change its kind.
    EXPECT_EQ(get(range, &IValue::Equals, discrete("")), VARIANT_FALSE);
    EXPECT_HR(range->CopyTo(discrete(""), VARIANT_TRUE), E_INVALIDARG);
    EXPECT_EQ(get(range, &IValue::get_ClassName), u"HXPrompts.PromptRangeValue");
}

TEST_F(Prompts, ACollectionKeepsOrderAndRefusesBadIndexesAndNulls) {
    // The steps run: b x d, then a b x d, then a b x d a (index 4 equals the count, so Insert
    // appends), then a b c d a, and after the removal a b c a.
    const auto cells = row({"b", "x", "d"});
    EXPECT_OK(cells->Insert(0, discrete("a")));
    EXPECT_OK(cells->Insert(4, discrete("a")));
    EXPECT_OK(cells->put_Item(2, discrete("c")));
    EXPECT_OK(cells->Remove(3));

    CComPtr<IValue> item;
    // Four cells are left, so -1 and 4 are the nearest indexes outside the range.
    for (const LONG index : {-1, 4}) {
        EXPECT_HR(cells->get_Item(index, item.put()), DISP_E_BADINDEX);
        EXPECT_HR(cells->put_Item(index, discrete("")), DISP_E_BADINDEX);
        EXPECT_HR(cells->Remove(index), DISP_E_BADINDEX);
    }
    // Insert also accepts the count itself, here 4, so its first bad index is 5.
    EXPECT_HR(cells->Insert(5, discrete("")), DISP_E_BADINDEX);
    // Index 0 is valid in the calls below, so the null alone causes the failure. The contents
    // checked next show that no refused call changed the row.
    EXPECT_HR(cells->Add(nullptr), E_POINTER);
    EXPECT_HR(cells->Insert(0, nullptr), E_POINTER);
    EXPECT_HR(cells->put_Item(0, nullptr), E_POINTER);

    EXPECT_EQ(textsOf(cells), (Row{"a", "b", "c", "a"}));
    // Find starts at the given index and compares by content, as the value sought is a new object.
    // From 1 it passes over the "a" at 0 and finds the one at 3; "b" stands at 1, before the
    // start, which gives -1.
    EXPECT_EQ(get(cells, &IValues::Find, discrete("a"), 1), 3);
    EXPECT_EQ(get(cells, &IValues::Find, discrete("b"), 2), -1);
}

TEST_F(Prompts, GroupsAreFoundByExactNameAndCanBeAddedToThemselves) {
    const auto groups = groupWithPrompt("Logon:a", "Password");
    ASSERT_OK(groups->AddItems(groupWithPrompt("Logon:b", "Password")));
    // Source and target are the same collection here. The items to add must be settled before the
    // first one is appended, or a loop up to the growing count would not end. Two groups become
    // four, once.
    ASSERT_OK(groups->AddItems(groups));
    EXPECT_EQ(groupNames(groups), (Row{"Logon:a", "Logon:b", "Logon:a", "Logon:b"}));

    CComPtr<IPromptGroup> found;
    EXPECT_OK(groups->FindByName(bstr("Logon:b"), found.put()));
    EXPECT_EQ(found, get(groups, &IPromptGroups::get_Item, 1));
    // Names are case-sensitive, and a miss is S_FALSE. That is a success code, so a caller must
    // look at the pointer or compare with S_OK.
    EXPECT_HR(groups->FindByName(bstr("logon:b"), found.put()), S_FALSE);
    EXPECT_FALSE(found);
}

TEST_F(Prompts, AGroupWithoutItsCollectionStillTakesPrompts) {
    const auto group = create<IPromptGroup>(CLSID_PromptGroup);
    // A group without a collection counts as empty, and the insertion below has to supply a new
    // collection before it can store the prompt.
    ASSERT_OK(group->put_prompts(nullptr));
    EXPECT_EQ(get(group, &IPromptGroup::get_PromptCount), 0);
    ASSERT_OK(group->InsertPrompt(0, create<IPrompt>(CLSID_Prompt)));
    EXPECT_EQ(items(get(group, &IPromptGroup::get_prompts)).size(), 1U);
}

TEST_F(Prompts, APickListFindsTheFirstRowByOneColumn) {
    const auto list = create<IPromptPickList>(CLSID_PromptPickList);
    for (int i = 0; i < 2; ++i) ASSERT_OK(list->AddColumn(create<IPromptPickListColumn>(CLSID_PromptPickListColumn)));
    // The first row is shorter than the list has columns. A search in column 1 must pass over it,
    // and its "Spain" in column 0 must not count.
    for (const auto& cells : {row({"Spain"}), row({"ES", "Spain"}), row({"E", "Spain"})}) {
        ASSERT_OK(list->AddRow(cells));
    }

    // The searches run on a deep clone, so they also show that columns and rows were copied.
    const auto copy = get(list, &IPromptPickList::Clone, VARIANT_TRUE);
    // Rows 1 and 2 both have "Spain" in column 1, and the lower index wins.
    EXPECT_EQ(get(copy, &IPromptPickList::FindFirstRow, bstr("Spain"), 1), 1);
    // "ES" stands in column 0 alone, so a search of column 1 gives -1. Column 2 does not exist,
    // which is an error and not a miss.
    EXPECT_EQ(get(copy, &IPromptPickList::FindFirstRow, bstr("ES"), 1), -1);
    LONG found = 0;
    EXPECT_HR(copy->FindFirstRow(bstr("ES"), 2, &found), DISP_E_BADINDEX);
    EXPECT_HR(copy->AddColumn(nullptr), E_POINTER);
}

TEST_F(Prompts, EveryPropertyOfAPromptIsItsOwnAndIsCloned) {
    // Sets one property on a new prompt, then expects its clone to return the value and Equals to
    // see the difference from a blank prompt. This covers a property that Clone or Equals forgets.
    const auto check = [](auto getter, auto putter, const auto& value) {
        const auto blank = create<IPrompt>(CLSID_Prompt);
        const auto prompt = create<IPrompt>(CLSID_Prompt);
        // A failed ASSERT leaves the lambda but not the test, so the remaining properties are
        // still checked.
        ASSERT_OK((prompt.get()->*putter)(value));
        EXPECT_EQ(get(get(prompt, &IPrompt::Clone, VARIANT_FALSE), getter), value);
        EXPECT_EQ(get(prompt, &IPrompt::Equals, blank), VARIANT_FALSE);
    };
#define CHECK_PROPERTY(name, value)                               \
    {                                                             \
        SCOPED_TRACE(#name);                                      \
        check(&IPrompt::get_##name, &IPrompt::put_##name, value); \
    }
    // Each value has to differ from the one a new prompt starts with, or the comparison with the
    // blank prompt would fail.
    CHECK_PROPERTY(FieldID, bstr("x"))
    CHECK_PROPERTY(Description, bstr("x"))
    CHECK_PROPERTY(ValueType, ParameterValueType_Time)
    CHECK_PROPERTY(Nullable, VARIANT_TRUE)
    CHECK_PROPERTY(AllowMultipleValues, VARIANT_TRUE)
    CHECK_PROPERTY(AllowDiscreteValue, VARIANT_TRUE)
    CHECK_PROPERTY(AllowRangeValue, VARIANT_TRUE)
    CHECK_PROPERTY(AllowCustomValue, VARIANT_TRUE)
    CHECK_PROPERTY(HasRangeLimit, VARIANT_TRUE)
    CHECK_PROPERTY(Min, bstr("x"))
    CHECK_PROPERTY(Max, bstr("x"))
    CHECK_PROPERTY(EditMask, bstr("x"))
    CHECK_PROPERTY(pickList, create<IPromptPickList>(CLSID_PromptPickList))
    CHECK_PROPERTY(IsPassword, VARIANT_TRUE)
}

}  // namespace
}  // namespace hxlov::test
