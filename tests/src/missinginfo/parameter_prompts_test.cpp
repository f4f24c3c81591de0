#include "missinginfo/parameter_prompts.h"

#include <map>
#include <tuple>

#include "handler_fixture.h"
#include "missinginfo/parameter_values.h"
#include "missinginfo/prompt_groups.h"
#include "missinginfo/type_maps.h"

namespace hxlov::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

CComPtr<IOHXParameterField> number(std::string_view name) { return parameter(name, "", hxFieldValueTypeNumberField); }

/// Ranges as "[1..5)", with nothing at an open end.
std::string rangeText(LONG lower, const std::string& begin, const std::string& end, LONG upper) {
    return std::array{"", "(", "["}.at(lower) + begin + ".." + end + std::array{"", ")", "]"}.at(upper);
}

Row textsOf(IValues* list) {
    Row texts;
    for (const auto& value : items(list)) {
        if (const auto range = tryQuery<IRangeValue>(value)) {
            texts.push_back(rangeText(
                get(range, &IRangeValue::get_LowerBoundType), toUtf8(get(range, &IRangeValue::get_Begin).view()),
                toUtf8(get(range, &IRangeValue::get_End).view()), get(range, &IRangeValue::get_UpperBoundType)));
        } else {
            texts.push_back(toUtf8(get(query<IDiscreteValue>(value), &IDiscreteValue::get_Value).view()));
        }
    }
    return texts;
}

Row textsOf(IOHXValues* list) {
    Row texts;
    for (const auto& value : items(list)) {
        if (const auto range = tryQuery<IOHXRangeValue>(value)) {
            texts.push_back(rangeText(
                get(range, &IOHXRangeValue::get_LowerBoundType), cellText(get(range, &IOHXRangeValue::get_BeginValue)),
                cellText(get(range, &IOHXRangeValue::get_EndValue)), get(range, &IOHXRangeValue::get_UpperBoundType)));
        } else {
            texts.push_back(cellText(get(query<IOHXDiscreteValue>(value), &IOHXDiscreteValue::get_Value)));
        }
    }
    return texts;
}

class ParameterPrompt : public HandlerFixture {
protected:
    CComPtr<IPrompt> promptFor(IOHXParameterField* field) {
        m_handler.addParameterPromptGroups(fields({field}));
        return promptsOf(items(pending()).back()).front();
    }
};

TEST_F(ParameterPrompt, CarriesWhatTheFieldSaysAboutItsValues) {
    const auto field = parameter("Price", "", hxFieldValueTypeCurrencyField);
    ASSERT_OK(field->put_Description(bstr("How much?")));
    ASSERT_OK(field->put_AllowMultipleValues(VARIANT_TRUE));
    ASSERT_OK(field->put_Nullable(VARIANT_TRUE));
    ASSERT_OK(field->put_AllowCustomValues(VARIANT_FALSE));
    ASSERT_OK(field->put_EditMask(bstr("Password")));
    ASSERT_OK(field->put_ValueRangeKind(hxValueRangeKindDiscreteAndRange));
    ASSERT_OK(field->put_MinimumValue(createEngineValue(Value(1))));
    ASSERT_OK(field->put_MaximumValue(createEngineValue(Value(99.5))));
    const auto prompt = promptFor(field);

    EXPECT_THAT(groupNames(pending()), ElementsAre("Parameter:Price;currencyField;How much?;"));
    EXPECT_EQ(get(prompt, &IPrompt::get_Description), u"How much?");
    EXPECT_EQ(get(prompt, &IPrompt::get_ValueType), ParameterValueType_Number);
    for (const auto flag : {&IPrompt::get_AllowMultipleValues, &IPrompt::get_Nullable, &IPrompt::get_AllowRangeValue,
                            &IPrompt::get_AllowDiscreteValue}) {
        EXPECT_TRUE(get(prompt, flag));
    }
    EXPECT_FALSE(get(prompt, &IPrompt::get_AllowCustomValue));
    EXPECT_FALSE(get(prompt, &IPrompt::get_IsPassword));
    EXPECT_EQ(get(prompt, &IPrompt::get_EditMask), u"Password");
    EXPECT_EQ(get(prompt, &IPrompt::get_Min), u"1");
    EXPECT_EQ(get(prompt, &IPrompt::get_Max), u"99.5");

    const auto pin = parameter("Pin");
    ASSERT_OK(pin->put_EditMask(bstr("password")));
    ASSERT_OK(pin->put_ValueRangeKind(hxValueRangeKindRange));
    const auto secret = promptFor(pin);
    EXPECT_EQ(get(secret, &IPrompt::get_Description), u"Pin");
    EXPECT_TRUE(get(secret, &IPrompt::get_IsPassword));
    EXPECT_TRUE(get(secret, &IPrompt::get_EditMask).empty());
    EXPECT_TRUE(get(secret, &IPrompt::get_AllowRangeValue));
    EXPECT_FALSE(get(secret, &IPrompt::get_AllowDiscreteValue));
}

TEST_F(ParameterPrompt, OffersTheDefaultValuesInAPickList) {
    const auto defaults = values({3, Value::any(), 1});
    ASSERT_OK(query<IOHXDiscreteValue>(items(defaults).back())->put_Description(bstr("one")));
    ASSERT_OK(
        defaults->AddRangeValue(Value(5), hxRangeValueBoundTypeExclusive, Value(9), hxRangeValueBoundTypeInclusive));
    ASSERT_OK(defaults->AddRangeValue(Value(10), hxRangeValueBoundTypeInclusive, CComVariant(),
                                      hxRangeValueBoundTypeNoBound));
    const auto field = number("Size");
    ASSERT_OK(field->put_DefaultValues(defaults));
    ASSERT_OK(field->put_ValueDisplayKind(2));
    ASSERT_OK(field->put_SortMethod(ParameterSortingType_NumericalDescending));
    ASSERT_OK(field->put_SortByDescription(5));
    const auto prompt = promptFor(field);
    const auto pickList = get(prompt, &IPrompt::get_pickList);

    Rows rows;
    for (LONG row = 0; row < get(pickList, &IPromptPickList::get_RowCount); ++row) {
        rows.push_back(textsOf(get(pickList, &IPromptPickList::get_Row, row)));
    }
    EXPECT_EQ(rows, (Rows{{"3", ""}, {"1", "one"}, {"(5..9]", ""}, {"[10..", ""}}));
    std::vector<std::tuple<std::string, ParameterValueType, bool>> columns;
    for (const LONG index : {0, 1}) {
        const auto column = get(pickList, &IPromptPickList::get_column, index);
        columns.emplace_back(toUtf8(get(column, &IPromptPickListColumn::get_Name).view()),
                             get(column, &IPromptPickListColumn::get_ValueType),
                             get(column, &IPromptPickListColumn::get_Visible) != VARIANT_FALSE);
    }
    EXPECT_EQ(columns, (decltype(columns){{"Value", ParameterValueType_Number, false},
                                          {"Description", ParameterValueType_String, true}}));
    EXPECT_EQ(get(pickList, &IPromptPickList::get_SortingType), ParameterSortingType_NumericalDescending);
    EXPECT_EQ(get(pickList, &IPromptPickList::get_SortingIndex), 1);
    EXPECT_THAT(textsOf(get(prompt, &IPrompt::get_Values)), IsEmpty());
}

TEST_F(ParameterPrompt, IsLeftAloneWhilePending) {
    const auto field = number("Size");
    const auto prompt = promptFor(field);
    ASSERT_OK(field->put_Nullable(VARIANT_TRUE));

    EXPECT_EQ(promptFor(field), prompt);
    EXPECT_FALSE(get(prompt, &IPrompt::get_Nullable));
}

TEST_F(ParameterPrompt, IsRefusedForFieldsThatCannotBeAskedFor) {
    const auto ask = [&](IOHXField* field) {
        return comMethod([&] { m_handler.addParameterPromptGroups(fields({field})); });
    };
    EXPECT_HR(ask(parameter("Photo", "", hxFieldValueTypeBlobField)), E_UNEXPECTED);
    EXPECT_HR(ask(parameter("Odd", "", static_cast<HxFieldValueTypeEnum>(19))), E_UNEXPECTED);
    EXPECT_HR(ask(databaseField("t.column")), E_POINTER);
    EXPECT_FALSE(pending());
}

TEST_F(ParameterPrompt, GetsDefaultLimitsByItsType) {
    const std::pair<HxFieldValueTypeEnum, CComVariant> greatest[] = {
        {hxFieldValueTypeInt8sField, Value(0.0)},
        {hxFieldValueTypeDecimalField, Value(0.0)},
        {hxFieldValueTypeTimeField, CComVariant::fromDate(0)},
        {hxFieldValueTypeStringField, Value(65534.0)},
        {hxFieldValueTypeBooleanField, CComVariant()},
    };
    for (const auto& [type, expected] : greatest) {
        const auto field = parameter("P", "", type);
        setDefaultRangeLimits(field);
        const auto limit = get(field, &IOHXParameterField::get_MaximumValue);
        EXPECT_EQ(limit ? get(limit, &IOHXDiscreteValue::get_Value) : CComVariant(), expected) << type;
    }
}

TEST(TypeMaps, TurnUnknownCodesIntoTheNeutralOne) {
    EXPECT_EQ(mapPromptBoundToFieldBound(3), hxRangeValueBoundTypeNoBound);
    EXPECT_EQ(mapSortMethod(6), ParameterSortingType_DateTimeDescending);
    EXPECT_EQ(mapSortMethod(7), ParameterSortingType_NoSort);
    EXPECT_EQ(mapSortMethod(-1), ParameterSortingType_NoSort);
    EXPECT_EQ(promptTypeToFieldValueType(static_cast<ParameterValueType>(7)), hxFieldValueTypeStringField);
}

/// The values that each parameter was last given.
using Received = std::map<std::string, Row>;

class RecordingController final : public ComObject<IParameterController> {
public:
    HRESULT GetParameterFields(IOHXPropertyBag*, IOHXFields**) override { return E_NOTIMPL; }
    HRESULT SetCurrentValues(BSTR, BSTR name, IOHXValues* list) override {
        received[toUtf8(viewOf(name))] = textsOf(list);
        return S_OK;
    }

    Received received;
};

/// Neither discrete nor a range.
class ShapelessValue final : public ComObject<IValue> {
public:
    HRESULT Clone(VARIANT_BOOL, IValue** clone) override { return copyOut(this, clone); }
    HRESULT CopyTo(IValue*, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT Equals(IValue*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT get_ClassName(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_IsNull(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_IsNull(VARIANT_BOOL) override { return E_NOTIMPL; }
};

enum class Road { Controller, ResolvedFields };

class ParameterAnswers : public HandlerFixture, public testing::WithParamInterface<Road> {
protected:
    void SetUp() override { ask(); }

    static CComPtr<IOHXFields> parameters() { return fields({number("A"), number("B"), number("C")}); }

    void ask() { m_handler.addParameterPromptGroups(parameters()); }

    Received handOn() {
        if (GetParam() == Road::Controller) {
            const auto controller = make<RecordingController>();
            m_handler.applyParameterAnswers(controller, parameters());
            return controller->received;
        }
        Received received;
        if (const auto resolved = m_handler.getResolvedParameters(parameters())) {
            for (const auto& field : items(resolved)) {
                received[toUtf8(get(field, &IOHXField::get_Name).view())] =
                    textsOf(get(query<IOHXParameterField>(field), &IOHXParameterField::get_CurrentValues));
            }
        }
        return received;
    }
};

TEST_P(ParameterAnswers, ReachOnlyTheAnsweredParametersInTheirOrder) {
    EXPECT_THAT(handOn(), IsEmpty());

    const auto answers = get(pending(), &IPromptGroups::Clone, VARIANT_TRUE);
    ASSERT_OK(answers->Remove(2));
    answer(answers, "A", {"3", "1.5"});
    answerRange(answers, "B", "", "7", hxRangeValueBoundTypeNoBound, hxRangeValueBoundTypeExclusive);
    ASSERT_OK(m_handler.SetMissingInfo(answers));

    EXPECT_EQ(handOn(), (Received{{"A", {"3", "1.5"}}, {"B", {"..7)"}}}));
    EXPECT_THAT(groupNames(pending()), ElementsAre("Parameter:C;numberField;;"));
}

TEST_P(ParameterAnswers, GoOnAfterAValueThatIsSkipped) {
    answerRange(pending(), "A", "1", "2");
    const auto list = get(promptNamed(pending(), "A"), &IPrompt::get_Values);
    ASSERT_OK(list->Insert(0, make<ShapelessValue>()));
    ASSERT_OK(list->Add(createDiscreteValue(bstr("5"))));
    ASSERT_OK(m_handler.SetMissingInfo(pending()));

    EXPECT_THAT(handOn().at("A"), ElementsAre("[1..2]", "5"));
}

TEST_P(ParameterAnswers, ThatCannotBeConvertedFailOnceAndTakeBackTheEarlierValue) {
    for (const auto* name : {"A", "B", "C"}) answer(pending(), name, "1");
    ASSERT_OK(m_handler.SetMissingInfo(pending()));
    ASSERT_EQ(handOn().size(), 3U);

    ask();
    answer(pending(), "A", "abc");
    answer(pending(), "B", "2");
    reply("C", "1e");
    EXPECT_HR(comMethod([&] { handOn(); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(handOn(), (Received{{"A", {}}, {"B", {"2"}}, {"C", {}}}));

    ask();
    reply("A", "4");
    EXPECT_THAT(handOn().at("A"), ElementsAre("4"));
}

TEST_F(ParameterPrompt, AnswerIsKeptWhenAFieldOfItsNameCannotTakeIt) {
    m_handler.addParameterPromptGroups(fields({number("A")}));
    reply("A", "1");
    const auto unlike = databaseField("t.A", hxFieldValueTypeNumberField);
    EXPECT_HR(comMethod([&] { m_handler.getResolvedParameters(fields({unlike})); }), E_UNEXPECTED);

    const auto field = number("A");
    EXPECT_TRUE(m_handler.getResolvedParameters(fields({field})));
    EXPECT_THAT(textsOf(get(field, &IOHXParameterField::get_CurrentValues)), ElementsAre("1"));
}

TEST_P(ParameterAnswers, MayBeBlankOnlyWhereThePromptIsNullable) {
    answer(pending(), "A", " ");
    answerRange(pending(), "B", "1", "");
    ASSERT_OK(promptNamed(pending(), "C")->put_Nullable(VARIANT_TRUE));
    reply("C", "");

    EXPECT_HR(comMethod([&] { handOn(); }), DISP_E_TYPEMISMATCH);
    EXPECT_THAT(takeErrorDescription(), testing::HasSubstr("\"A\" needs a value"));
    EXPECT_EQ(handOn(), (Received{{"A", {}}, {"B", {}}, {"C", {""}}}));
}

INSTANTIATE_TEST_SUITE_P(, ParameterAnswers, testing::Values(Road::Controller, Road::ResolvedFields),
                         [](const auto& road) {
                             return road.param == Road::Controller ? "ThroughTheController" : "AsResolvedFields";
                         });

}  // namespace
}  // namespace hxlov::test
