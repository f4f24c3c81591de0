/*
 * Converts texts to typed values with TextToValue and back with ValueToText. The tables pair an
 * input with the variant type that has to hold it and the text that comes out again. Failures are
 * judged by their code and by the description that the converter leaves behind.
 */
#include <gmock/gmock.h>

#include "fixture.h"

namespace hxlov::test {
namespace {

constexpr auto kNumber = ParameterValueType_Number;
constexpr auto kBoolean = ParameterValueType_Boolean;
constexpr auto kDate = ParameterValueType_Date;
constexpr auto kTime = ParameterValueType_Time;
constexpr auto kDateTime = ParameterValueType_DateTime;

class ValueConverter : public EngineTest {
protected:
    // Throws _com_error when the value cannot be written as that type.
    std::string textOf(ParameterValueType type, const VARIANT& value) {
        return toUtf8(get(m_converter, &IValueConverter::ValueToText, type, hnLocaleUserDefault, value).view());
    }

    const CComPtr<IValueConverter> m_converter = create<IValueConverter>(CLSID_ValueConverter);
};

TEST_F(ValueConverter, ReadsEachTypeAndWritesItBackWithoutLoss) {
    const struct {
        ParameterValueType type;
        const char* text;
        VARTYPE held;
        // Unless a row says otherwise, the text has to come back exactly as it was given.
        const char* written = text;
    } cases[] = {
        {kNumber, " -7 ", VT_I4, "-7"},
        {kNumber, "-9223372036854775807", VT_I8},
        {kNumber, "18446744073709551615", VT_UI8},
        {kNumber, "79228162514264337593543950335", VT_DECIMAL},
        {kNumber, "12345678901234567.891", VT_DECIMAL},
        {kNumber, "0.1", VT_R8},
        {kNumber, "0.30000000000000004", VT_R8},
        {kNumber, "1E300", VT_R8, "1e+300"},
        {kNumber, "1.5e-40", VT_R8},
        {kNumber, "", VT_EMPTY},
        {ParameterValueType_Currency, "922337203685477.5807", VT_CY},
        {kBoolean, "true", VT_BOOL, "True"},
        {kBoolean, "0", VT_BOOL, "False"},
        {ParameterValueType_String, " 007 ", VT_BSTR},
        {kDate, "1850-03-07", VT_DATE},
        {kDate, "3/7/2004", VT_DATE, "2004-03-07"},
        {kTime, "9:05 PM", VT_DATE, "21:05:00"},
        {kDateTime, "2004-03-07 09:05:59", VT_DATE},
        {kDateTime, "2004-03-07", VT_DATE, "2004-03-07 00:00:00"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        const CComVariant value = get(m_converter, &IValueConverter::TextToValue, each.type, bstr(each.text));
        // The held type shows that no digit is lost. Whole numbers move from VT_I4 to VT_I8,
        // VT_UI8 and VT_DECIMAL as they grow, the last sample being 2 to the power of 96 less 1.
        // 12345678901234567.891 has 20 digits, more than a double can keep, so it is a decimal
        // too, while 0.1 stays a double.
        EXPECT_EQ(value.vt, each.held);
        EXPECT_EQ(textOf(each.type, value), each.written);
    }
}

TEST_F(ValueConverter, RefusesWhatDoesNotFitWithoutQuotingIt) {
    const struct {
        ParameterValueType type;
        const char* text;
        const char* expected;
        // Only a number beyond the range of a double, such as 1e999, has another code.
        HRESULT result = DISP_E_TYPEMISMATCH;
    } cases[] = {
        {kNumber, "abc", "a number"},          {kNumber, "12abc", "a number"},
        {kNumber, "1,5", "a number"},          {kNumber, "1e999", "a number", DISP_E_OVERFLOW},
        {kBoolean, "2", "True or False"},      {kDate, "2004-02-30", "a date"},
        {kDate, "2004-03-07 09:05", "a date"}, {kDateTime, "09:05", "a date and time"},
        {kTime, "2004-03-07", "a time"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        CComVariant value;
        EXPECT_EQ(m_converter->TextToValue(each.type, bstr(each.text), value.put()), each.result);
        using namespace testing;
        // The message names the kind of value that was expected but must not repeat what was
        // entered.
        EXPECT_THAT(takeErrorDescription(), AllOf(HasSubstr(each.expected), Not(HasSubstr(each.text))));
    }
}

TEST_F(ValueConverter, WritesAValueOfAnotherTypeAsTheTypeThatIsAskedFor) {
    // The text is read as a date first, month before day, and then written in the fixed form.
    EXPECT_EQ(textOf(kDate, Value("3/7/2004")), "2004-03-07");
    EXPECT_EQ(textOf(kDate, CComVariant::fromDate(38053.5)), "2004-03-07");
    EXPECT_EQ(textOf(ParameterValueType_String, Value(65534.0)), "65534");
    // What cannot be read as the type is an error, not passed through as text.
    EXPECT_THROW(textOf(kNumber, Value("abc")), _com_error);
}

}  // namespace
}  // namespace hxlov::test
