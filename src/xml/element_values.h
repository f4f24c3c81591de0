// One value as the content of a DOM element. Failures are thrown as _com_error.
//
// Values become text, and texts values, under the locale 0x0809 whatever the user's is; a double keeps 15 digits.
// A value that would not load again (an infinite double, a character that XML forbids) fails when it is written.
// The readers look at the element's first child only.

#pragma once

#include "hxlov/serialization.h"
#include "msxml/dom.h"

namespace hxlov {

/// The value's text; a null string is also marked "xsi:nil".
void WriteValueText(IXMLDOMElement* element, const VARIANT& value);
/// VT_BSTR, which is null for "xsi:nil"; VT_EMPTY when there is no text.
CComVariant ReadValueText(IXMLDOMElement* element);

void WriteText(IXMLDOMElement* element, BSTR text);
void WriteText(IXMLDOMElement* element, LPCWSTR text);
void WriteText(IXMLDOMElement* element, LONG number);
/// Null for "xsi:nil", empty when there is no text.
CComBSTR ReadText(IXMLDOMElement* element);
/// Without a text the number is 0. A failure leaves it as it was.
void ReadText(IXMLDOMElement* element, LONG& number);

/// What ReadValueText gave, as another type.
CComVariant convertXmlValue(const VARIANT& value, VARTYPE type);

/// The value with the name of its type. Integers come back as VT_I4 (VT_UI4 beyond that), VT_R4 as VT_R8, and
/// objects as VT_UNKNOWN; a 64-bit integer has no name and fails with E_UNEXPECTED.
void WriteVariantValue(IXMLDOMElement* element, const VARIANT& value, IUnknown* context);
CComVariant ReadVariantValue(IXMLDOMElement* element, IXmlObjectCreator* creator, IUnknown* context);

/// Both throw E_UNEXPECTED for what they do not know.
LPCWSTR VariantTypeName(const VARIANT& value);
VARTYPE VariantTypeFromName(LPCWSTR name);

/// The password scrambled (password/scrambler.h), which is not encrypted.
void WritePasswordText(IXMLDOMElement* element, LPCWSTR password);
/// Null when there is no text, as after writing a null or an empty password.
CComBSTR ReadPasswordText(IXMLDOMElement* element);

}  // namespace hxlov
