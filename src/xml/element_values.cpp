#include "xml/element_values.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "com/calls.h"
#include "com/dates.h"
#include "password/scrambler.h"
#include "win32/text.h"
#include "xml/arguments.h"
#include "xml/elements.h"
#include "xml/names.h"
#include "xml/object_form.h"

namespace hxlov {
namespace {

using namespace xmlname;

struct NamedType {
    LPCWSTR name;
    VARTYPE type;
};

/// A name reads back as the type in its first row.
constexpr NamedType kNamedTypes[] = {
    {u"String", VT_BSTR},   {u"Integer", VT_I4},     {u"Integer", VT_I2},      {u"Integer", VT_I1},
    {u"Integer", VT_UI1},   {u"Integer", VT_UI2},    {u"Integer", VT_UI4},     {u"Boolean", VT_BOOL},
    {u"Double", VT_R8},     {u"Double", VT_R4},      {u"Currency", VT_CY},     {u"Decimal", VT_DECIMAL},
    {u"DateTime", VT_DATE}, {u"Object", VT_UNKNOWN}, {u"Object", VT_DISPATCH}, {u"Nothing", VT_EMPTY},
    {u"Null", VT_NULL},
};

bool attributeIs(IXMLDOMElement* element, LPCWSTR name, LPCWSTR text) {
    return equalsNoCase(attributeOf(element, name).view(), text);
}

CComBSTR textFor(const VARIANT& value) {
    const CComVariant text = convertXmlValue(value, VT_BSTR);
    // At 15 digits the very largest doubles round up to a number that no reader could take.
    if (value.vt == VT_R8) convertXmlValue(text, VT_R8);
    return CComBSTR::copyOf(text.bstrVal);
}

CComBSTR dateText(DATE date) {
    SYSTEMTIME time{};
    if (!VariantTimeToSystemTime(date, &time)) {
        throwReported(DISP_E_TYPEMISMATCH, kXmlFunction, u"The date is out of range.");
    }
    char text[65];
    std::snprintf(text, sizeof text, kDateFormat, time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                  time.wSecond, time.wMilliseconds);
    return CComBSTR(toUtf16(text));
}

/// Reads one number of kDateFormat as its %d or %u does: blanks, then a sign, then digits. Null when there are no
/// digits; also, unlike sscanf, when the number does not fit the field (a negative one included), and then `fits` is
/// false.
const char* scanField(const char* next, const char* end, WORD& field, bool& fits) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";  // isspace's in the C locale
    while (next != end && kBlanks.find(*next) != kBlanks.npos) ++next;
    const bool negative = next != end && *next == '-';
    if (next != end && (*next == '+' || negative)) ++next;
    const auto [stop, error] = std::from_chars(next, end, field);
    if (error == std::errc::invalid_argument) return nullptr;
    fits = error == std::errc() && (!negative || field == 0);
    return fits ? stop : nullptr;
}

/// Reads kDateFormat as far as the text follows it; the fields after that stay 0.
DATE parseDateText(std::u16string_view wideText) {
    const std::string text = toUtf8(wideText);
    const char* next = text.c_str();
    const char* const end = next + text.size();

    SYSTEMTIME time{};
    const std::pair<WORD*, char> fields[] = {{&time.wYear, '-'},        {&time.wMonth, '-'},  {&time.wDay, 'T'},
                                             {&time.wHour, ':'},        {&time.wMinute, ':'}, {&time.wSecond, '.'},
                                             {&time.wMilliseconds, 'Z'}};
    bool fits = true;
    for (const auto& [field, separator] : fields) {
        next = scanField(next, end, *field, fits);
        if (!next || next == end || *next != separator) break;
        ++next;
    }
    DATE date = 0;
    if (!fits || !SystemTimeToVariantTime(&time, &date)) {
        throwReported(DISP_E_TYPEMISMATCH, kXmlFunction, concat(u"\"", wideText, u"\" is not a date."));
    }
    return date;
}

/// "Integer" also stands for the unsigned numbers that VT_I4 cannot hold.
CComVariant toInteger(const VARIANT& text) {
    const LONGLONG number = convertXmlValue(text, VT_I8).llVal;
    return convertXmlValue(CComVariant(number), std::in_range<LONG>(number) ? VT_I4 : VT_UI4);
}

VARTYPE variantTypeOf(IXMLDOMElement* element) {
    if (const CComBSTR name = attributeOf(element, kVariantTypeAttribute)) return VariantTypeFromName(name);
    return attributeIs(element, kTypeAttribute, kDateType) ? VT_DATE : VT_NULL;
}

}  // namespace

CComVariant convertXmlValue(const VARIANT& value, VARTYPE type) {
    return changeType(value, type, kEnglishUnitedKingdom);
}

void WriteValueText(IXMLDOMElement* element, const VARIANT& value) {
    if (value.vt == VT_BSTR && !value.bstrVal) setAttribute(element, kNilAttribute, kTrue);
    appendText(element, textFor(value));
}

CComVariant ReadValueText(IXMLDOMElement* element) {
    CComBSTR text = leadingText(element);
    return text || attributeIs(element, kNilAttribute, kTrue) ? CComVariant(std::move(text)) : CComVariant();
}

void WriteText(IXMLDOMElement* element, BSTR text) { WriteValueText(element, CComVariant(CComBSTR::copyOf(text))); }

void WriteText(IXMLDOMElement* element, LPCWSTR text) { WriteValueText(element, CComVariant(CComBSTR(text))); }

void WriteText(IXMLDOMElement* element, LONG number) { WriteValueText(element, CComVariant(number)); }

CComBSTR ReadText(IXMLDOMElement* element) { return textFor(ReadValueText(element)); }

void ReadText(IXMLDOMElement* element, LONG& number) { number = convertXmlValue(ReadValueText(element), VT_I4).lVal; }

LPCWSTR VariantTypeName(const VARIANT& value) {
    const auto found = std::ranges::find(kNamedTypes, value.vt, &NamedType::type);
    if (found == std::end(kNamedTypes)) throw _com_error(E_UNEXPECTED);
    return found->name;
}

VARTYPE VariantTypeFromName(LPCWSTR name) {
    for (const NamedType& named : kNamedTypes) {
        if (equalsNoCase(named.name, textOf(name))) return named.type;
    }
    throw _com_error(E_UNEXPECTED);
}

void WriteVariantValue(IXMLDOMElement* element, const VARIANT& value, IUnknown* context) {
    if (value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH) {
        setAttribute(element, kVariantTypeAttribute, VariantTypeName(value));
        const auto object = tryQuery<IXmlSerializable>(objectOf(value));
        kXmlLog.assertThat(object || !objectOf(value), "V_UNKNOWN(&vt) == NULL");
        WriteObjectToElement(element, object, context);
    } else if (value.vt == VT_DATE) {
        const CComBSTR text = dateText(value.date);
        setAttribute(element, kTypeAttribute, kDateType);
        appendText(element, text);
    } else {
        const CComBSTR text = value.vt == VT_EMPTY || value.vt == VT_NULL ? CComBSTR() : textFor(value);
        setAttribute(element, kVariantTypeAttribute, VariantTypeName(value));
        appendText(element, text);
    }
}

CComVariant ReadVariantValue(IXMLDOMElement* element, IXmlObjectCreator* creator, IUnknown* context) {
    const VARTYPE type = variantTypeOf(element);
    if (type == VT_UNKNOWN) {
        const auto object = ReadObjectFromElement(element, creator, context);
        return object ? CComVariant(query<IUnknown>(outside(object)).get()) : CComVariant();
    }
    const CComBSTR text = leadingText(element);
    if (type == VT_DATE) return text ? CComVariant::fromDate(parseDateText(text.view())) : CComVariant();
    const CComVariant value = text ? CComVariant(text) : CComVariant();
    return type == VT_I4 ? toInteger(value) : convertXmlValue(value, type);
}

void WritePasswordText(IXMLDOMElement* element, LPCWSTR password) {
    setAttribute(element, kPasswordAttribute, kPasswordAlgorithm);
    if (!password) return appendText(element, nullptr);

    const std::string bytes = toUtf8(password);
    if (toUtf16(bytes) != password) throw _com_error(E_OUTOFMEMORY);
    if (!bytes.empty()) appendText(element, CComBSTR(toUtf16(scramblePassword(bytes))));
}

CComBSTR ReadPasswordText(IXMLDOMElement* element) {
    const CComBSTR text = leadingText(element);
    if (text.empty()) return {};
    // The password ends at its first NUL.
    return CComBSTR(toUtf16(unscramblePassword(toUtf8(text.view()))).c_str());
}

}  // namespace hxlov
