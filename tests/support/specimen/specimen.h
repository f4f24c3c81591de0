// A serialisable class with a member for every value handler, and a creator that knows it.

#pragma once

#include "xml/serializable.h"

namespace hxlov::test {

// The values are the keys of `colours` in properties(), so a new colour needs an entry there too.
enum class Colour : LONG { Red = 1, Green = 2, Blue = 3 };

struct SpecimenNumbers {
    signed char tiny = 0;
    unsigned char byte = 0;
    SHORT small = 0;
    USHORT word = 0;
    LONG number = 0;
    ULONG count = 0;
    double real = 0;

    bool operator==(const SpecimenNumbers&) const = default;
};

/// The members that hold no object.
struct SpecimenValues {
    SpecimenNumbers numbers;
    bool flag = false;
    BOOL wideFlag = 0;
    VARIANT_BOOL comFlag = VARIANT_FALSE;
    CComBSTR text;
    CComBSTR text2;
    Colour colour = Colour::Red;
    ULONG style = 0;
    std::vector<LONG> longs;
    std::vector<CComBSTR> texts;
    XmlMap<CComBSTR> textMap;

    bool operator==(const SpecimenValues&) const = default;
};

// Equality comes from SpecimenValues and stops there: the members declared here take no part in
// it, so a test has to compare them one by one.
class Specimen final : public Serializable<ComObject<IXmlEventHandler, IHXXmlSerializer, IXmlSerializable>>,
                       public SpecimenValues {
public:
    CComVariant value;
    CComPtr<IXmlEventHandler> child;
    std::vector<CComPtr<IXmlEventHandler>> objects;
    std::vector<CComVariant> values;
    XmlMap<CComPtr<IUnknown>> objectMap;
    XmlMap<CComVariant> valueMap;

private:
    std::u16string_view xmlClassName() const override { return u"Specimen"; }
    void XmlSerialize(IXMLDOMElement*, bool, IXmlSerializationContext*) override { throw _com_error(E_NOTIMPL); }

    // The maps are built once, on the first call, and shared by all specimens. They hold pointers
    // to members, which of() joins to this object. `map` uses the three before it, so it has to
    // come last.
    Properties properties() override {
        static const XmlTagMap colours{{1, u"Red"}, {2, u"Green"}, {3, u"Blue"}};
        // One bit each, so they add up: a style of 5 is 1 + 4, Bold and Under.
        static const XmlTagMap styles{{1, u"Bold"}, {2, u"Italic"}, {4, u"Under"}};
        static const PropertyMap<SpecimenNumbers> numberMap{
            {u"Tiny", &SpecimenNumbers::tiny},     {u"Byte", &SpecimenNumbers::byte},
            {u"Small", &SpecimenNumbers::small},   {u"Word", &SpecimenNumbers::word},
            {u"Number", &SpecimenNumbers::number}, {u"Count", &SpecimenNumbers::count},
            {u"Real", &SpecimenNumbers::real},
        };
        // The type alone does not settle the form: VARIANT_BOOL is a short like `small`, and Text
        // and Text2 are both CComBSTR, so one of each pair names its form.
        static const PropertyMap<Specimen> map{
            {&Specimen::numbers, numberMap},
            {u"Flag", &Specimen::flag},
            {u"WideFlag", &Specimen::wideFlag, form::Boolean{}},
            {u"ComFlag", &Specimen::comFlag, form::Boolean{}},
            {u"Text", &Specimen::text},
            {u"Text2", &Specimen::text2, form::String2{}},
            {u"Colour", &Specimen::colour, form::Enumeration(colours)},
            {u"Style", &Specimen::style, form::Flags(styles)},
            {u"Value", &Specimen::value},
            {u"Child", &Specimen::child},
            {u"Longs", &Specimen::longs},
            {u"Texts/Item", &Specimen::texts},
            {u"Objects/Item", &Specimen::objects},
            {u"Values/Item", &Specimen::values},
            {u"Pairs/Pair/[Name,Value]", &Specimen::textMap, &Specimen::m_pendingKey},
            {u"Entry/[Key,Object]", &Specimen::objectMap, &Specimen::m_pendingKey},
            {u"Settings/Setting/[Name,Value]", &Specimen::valueMap, &Specimen::m_pendingKey},
        };
        return map.of(*this);
    }

    // Shared by the three keyed maps. It belongs to the object because `map` is static, and lies
    // outside SpecimenValues, where a leftover key would make equal specimens differ.
    CComBSTR m_pendingKey;
};

class SpecimenCreator final : public ComObject<IXmlObjectCreator> {
public:
    HRESULT CreateInstance(BSTR typeName, BSTR, REFIID iid, void** object) override {
        // Matches exactly, case included, the name that xmlClassName() returns; change both
        // together. For another name `object` is left untouched.
        if (viewOf(typeName) != u"Specimen") return CLASS_E_CLASSNOTAVAILABLE;
        return comMethod([&] { return make<Specimen>()->QueryInterface(iid, object); });
    }
};

}  // namespace hxlov::test
