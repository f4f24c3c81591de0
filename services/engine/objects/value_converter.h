// Between values and the texts of prompts, the same in every locale.
//
// Numbers keep all their digits. Dates are written "2004-03-07", "09:05:00" or "2004-03-07 09:05:00", and are also
// read as "3/7/2004 9:05 AM". Booleans are "True" and "False", and are also read as 1 and 0. No value (the open end
// of a range) is the empty text, which for any type but text reads as VT_EMPTY.
//
// What does not fit the type throws DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW. The description says what was expected
// and never quotes the text, which may be a secret.

#pragma once

#include <string>

#include "com/object.h"
#include "hxlov/query.h"

namespace hxlov::engine {

std::u16string valueToText(ParameterValueType type, const VARIANT& value);

/// A number is the first of VT_I4, VT_I8, VT_UI8, VT_R8 and VT_DECIMAL that holds it as it is written.
CComVariant textToValue(ParameterValueType type, std::u16string_view text);

class ValueConverter final : public ComObject<IValueConverter, ISupportErrorInfo> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.ValueConverter";

    HRESULT ValueToText(ParameterValueType type, HnLocale, VARIANT value, BSTR* text) override {
        return comMethod(text, [&] { return valueToText(type, value); });
    }

    HRESULT TextToValue(ParameterValueType type, BSTR text, VARIANT* value) override {
        return comMethod(value, [&] { return textToValue(type, viewOf(text)); });
    }

    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }
};

}  // namespace hxlov::engine
