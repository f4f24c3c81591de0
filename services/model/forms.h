// What a Member may say about the way it is saved, where its type does not say it all.

#pragma once

#include "xml/value_forms.h"

namespace hxlov::model {

/// An enumeration: a word in the DOM form, a number in the stream form.
struct Words {
    const XmlTagMap& (*tags)();
};

/// A text that neither form holds in the clear.
struct Password {
    static constexpr XmlValueKind kKind = xmlKindString;

    static void write(const XmlOutput& out, LPCWSTR name, const CComBSTR& password);
    static void read(const XmlValue& value, CComBSTR& password);
};

/// A value of a class of its own, which is one text in both forms. It has `toText()` and a static `fromText`.
struct AsText {
    static constexpr XmlValueKind kKind = xmlKindString;

    static void write(const XmlOutput& out, LPCWSTR name, const auto& value) {
        form::String::write(out, name, value.toText());
    }
    template <class T>
    static void read(const XmlValue& text, T& value) {
        value = T::fromText(viewOf(valueAs<BSTR>(text)));
    }
};

/// A list of objects in which null is an item like any other. Any other list refuses to load one.
struct NullItems {};

/// An XmlMap of VARIANTs, and the member in which the stream form keeps a key until its value comes.
template <class Class>
struct Keyed {
    CComBSTR Class::*pendingKey;
};

}  // namespace hxlov::model
