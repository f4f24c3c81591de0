// A text read as each type of value: by VariantChangeTypeEx, as the answer to a prompt, and as a database's cell.

#include <cmath>

#include "fuzz/target.h"
#include "objects/value_converter.h"
#include "report/cell_value.h"

namespace hxlov::fuzz {
namespace {

using namespace engine;

constexpr VARTYPE kVariantTypes[] = {VT_I1,  VT_UI1, VT_I2, VT_UI2, VT_I4,      VT_UI4,  VT_I8,
                                     VT_UI8, VT_R4,  VT_R8, VT_CY,  VT_DECIMAL, VT_BOOL, VT_DATE};

constexpr ParameterValueType kAnswerTypes[] = {
    ParameterValueType_Number, ParameterValueType_Currency, ParameterValueType_Boolean,
    ParameterValueType_Date,   ParameterValueType_Time,     ParameterValueType_DateTime,
};

bool checkVariant(const CComVariant& text, VARTYPE type, LCID locale) {
    const auto value = unlessRefused([&] { return changeType(text, type, locale); });
    if (!value) return false;

    const CComVariant written = changeType(*value, VT_BSTR, locale);
    const auto again = unlessRefused([&] { return changeType(written, type, locale); });
    // Rounded to the digits of its text, the largest floating value is out of range.
    if (!again && (type == VT_R4 || type == VT_R8)) return true;
    check(again.has_value(), "a value's text reads as a value");
    if (type == VT_R4) {
        // Seven digits are one more than a float keeps, so its text can read as the float beside it, whose own
        // text then differs in the last digit. It still reads as the same number to six digits.
        const double before = value->fltVal, after = again->fltVal;
        check(std::abs(after - before) <= 1e-6 * std::abs(before), "a float's text reads as that float to six digits");
        return true;
    }
    check(changeType(*again, VT_BSTR, locale) == written, "a value's text reads as a value of that text");
    return true;
}

void checkAnswer(std::u16string_view text, ParameterValueType type) {
    const auto value = unlessRefused([&] { return textToValue(type, text); });
    if (!value) return;
    const std::u16string written = valueToText(type, *value);
    const std::u16string again = valueToText(type, textToValue(type, written));
    // A number with more decimals than a DECIMAL keeps is first offered as the rounded DECIMAL's text. That text may
    // then read as a double, which names the same number in its own notation.
    const auto asDecimal = [](const std::u16string& number) { return changeType(CComVariant(number), VT_DECIMAL); };
    check(again == written || (type == ParameterValueType_Number && asDecimal(again) == asDecimal(written)),
          "an answer that is offered again is the same");
    check(valueToText(type, textToValue(type, again)) == again, "an answer's text stays the same from then on");
}

}  // namespace

bool tryInput(std::string_view input) {
    const std::u16string text = toUtf16(input);
    bool accepted = false;
    for (const VARTYPE type : kVariantTypes) accepted |= checkVariant(CComVariant(text), type, kEnglishUnitedStates);
    accepted |= checkVariant(CComVariant(text), VT_DATE, kEnglishUnitedKingdom);
    for (const ParameterValueType type : kAnswerTypes) checkAnswer(text, type);

    const auto whole = cellValue(input, hxFieldValueTypeInt64sField);
    const auto exact = cellValue(input, hxFieldValueTypeDecimalField);
    check(!whole || (exact && changeType(*exact, VT_I8) == *whole), "an integer cell is the same as a decimal one");
    return accepted;
}

}  // namespace hxlov::fuzz
