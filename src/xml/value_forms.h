// How one value of each type crosses the stream form. A form has the value's kind, `write`, and `read`, which
// replaces a value with what a reader pushed in. The handlers of value_handlers.h are made from these.

#pragma once

#include <variant>

#include "com/calls.h"
#include "hxlov/serialization.h"
#include "xml/tag_map.h"

namespace hxlov {

/// What a reader pushes in: the argument of one of IXmlEventHandler's setters, which still owns it.
using XmlValue = std::variant<IUnknown*, BSTR, LONG, ULONG, double, const VARIANT*, bool>;

/// Throws E_UNEXPECTED when the value is of another kind.
template <class T>
T valueAs(const XmlValue& value) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    throw _com_error(E_UNEXPECTED);
}

/// Where members are written to. The writer is another component's, so a failure goes out with only what the writer
/// left.
struct XmlOutput {
    IXmlWriter& writer;
    IXmlSerializationContext* context;

    /// Calls one of the writer's methods that take a name, `arguments`, the context and a reserved 0.
    void operator()(auto method, LPCWSTR name, const auto&... arguments) const {
        call(outside(&writer), method, name, arguments..., context, LONG{0});
    }

    /// Puts an element around what `writeContent` writes; none when `name` is empty.
    void element(const std::u16string& name, const auto& writeContent) const {
        if (!name.empty()) (*this)(&IXmlWriter::StartElement, name.c_str());
        writeContent();
        if (!name.empty()) call(outside(&writer), &IXmlWriter::EndElement, name.c_str(), context);
    }
};

namespace form {

inline constexpr LONG kNoIndex = -1;

/// A number, which travels as the wider type `Wire`.
template <class Wire, XmlValueKind Kind, auto Write>
struct Number {
    static constexpr XmlValueKind kKind = Kind;

    static void write(const XmlOutput& out, LPCWSTR name, auto value) { out(Write, name, static_cast<Wire>(value)); }

    template <class T>
    static void read(const XmlValue& value, T& target) {
        static_assert(sizeof(T) <= sizeof(Wire) && std::floating_point<T> == std::floating_point<Wire>);
        target = static_cast<T>(valueAs<Wire>(value));
    }
};

using Long = Number<LONG, xmlKindLong, &IXmlWriter::WriteLong>;
using ULong = Number<ULONG, xmlKindULong, &IXmlWriter::WriteULong>;
using Double = Number<double, xmlKindDouble, &IXmlWriter::WriteDouble>;

/// For bool, BOOL and VARIANT_BOOL.
struct Boolean {
    static constexpr XmlValueKind kKind = xmlKindBoolean;

    static void write(const XmlOutput& out, LPCWSTR name, auto value) {
        out(&IXmlWriter::WriteBool, name, toVariantBool(value != 0));
    }

    static void read(const XmlValue& value, bool& target) { target = valueAs<bool>(value); }
    static void read(const XmlValue& value, BOOL& target) { target = valueAs<bool>(value) ? 1 : 0; }
    static void read(const XmlValue& value, VARIANT_BOOL& target) { target = toVariantBool(valueAs<bool>(value)); }
};

/// A text that ends at its first NUL when it is read. Null stays null.
template <XmlValueKind Kind, auto Write>
struct Text {
    static constexpr XmlValueKind kKind = Kind;

    static void write(const XmlOutput& out, LPCWSTR name, BSTR value) { out(Write, name, value); }
    static void read(const XmlValue& value, CComBSTR& target) { target = CComBSTR(LPCWSTR{valueAs<BSTR>(value)}); }
};

using String = Text<xmlKindString, &IXmlWriter::WriteString>;
using String2 = Text<xmlKindString2, &IXmlWriter::WriteString2>;

/// The whole text, NUL characters included.
struct WholeString : String {
    static void writeItem(const XmlOutput& out, LPCWSTR name, BSTR value) {
        out(&IXmlWriter::WriteStringItem, name, value, kNoIndex);
    }

    static void read(const XmlValue& value, CComBSTR& target) { target = CComBSTR::copyOf(valueAs<BSTR>(value)); }
};

/// It also takes an object, as VT_UNKNOWN; a null one leaves it empty.
struct Variant {
    static constexpr XmlValueKind kKind = xmlKindVariant;

    static void write(const XmlOutput& out, LPCWSTR name, const VARIANT& value) {
        out(&IXmlWriter::WriteVariant, name, value);
    }

    static void read(const XmlValue& value, CComVariant& target) {
        if (IUnknown* const* object = std::get_if<IUnknown*>(&value)) {
            target = *object ? CComVariant(*object) : CComVariant();
        } else {
            target = CComVariant(*valueAs<const VARIANT*>(value));
        }
    }
};

/// An object that cannot serialise itself is written as null. A loaded one must have the member's interface.
struct Object {
    static constexpr XmlValueKind kKind = xmlKindObject;

    static void write(const XmlOutput& out, LPCWSTR name, const auto& object) {
        out(&IXmlWriter::WriteObject, name, tryQuery<IHXXmlSerializer>(object));
    }
    static void writeItem(const XmlOutput& out, LPCWSTR name, const auto& object) {
        out(&IXmlWriter::WriteObjectItem, name, tryQuery<IHXXmlSerializer>(object), kNoIndex);
    }

    template <class I>
    static void read(const XmlValue& value, CComPtr<I>& target) {
        IUnknown* const object = valueAs<IUnknown*>(value);
        target = nullptr;
        if (object) target = query<I>(outside(object));
    }
};

/// The same, but an object that lacks the interface loads as null.
struct ObjectOrNull : Object {
    template <class I>
    static void read(const XmlValue& value, CComPtr<I>& target) {
        target = tryQuery<I>(valueAs<IUnknown*>(value));
    }
};

/// A 32-bit value as the text that a tag map gives it. The tag map must outlive the form.
template <CComBSTR (*ToText)(const XmlTagMap&, LONG), LONG (*FromText)(const XmlTagMap&, LPCWSTR, LONG)>
struct Tagged {
    static constexpr XmlValueKind kKind = xmlKindString;

    explicit Tagged(const XmlTagMap& tags) noexcept : m_tags(&tags) {}
    explicit Tagged(const XmlTagMap&&) = delete;

    void write(const XmlOutput& out, LPCWSTR name, auto value) const {
        String::write(out, name, ToText(*m_tags, static_cast<LONG>(value)));
    }

    template <class T>
    void read(const XmlValue& value, T& target) const {
        static_assert(sizeof(T) == sizeof(LONG));
        target = static_cast<T>(FromText(*m_tags, valueAs<BSTR>(value), static_cast<LONG>(target)));
    }

private:
    const XmlTagMap* m_tags;
};

inline CComBSTR ValueToName(const XmlTagMap& tags, LONG value) { return tags.ValueToTag(value); }
inline LONG NameToValue(const XmlTagMap& tags, LPCWSTR text, LONG current) { return tags.TagToValue(text, current); }
inline CComBSTR FlagsToString(const XmlTagMap& tags, LONG flags) { return tags.FlagsToTags(flags); }
inline LONG StringToFlags(const XmlTagMap& tags, LPCWSTR text, LONG current) {
    return text ? static_cast<LONG>(tags.TagsToFlags(text)) : current;
}

using Enumeration = Tagged<ValueToName, NameToValue>;
using Flags = Tagged<FlagsToString, StringToFlags>;

// The form that a type has unless its entry names another. A VARIANT_BOOL is a short to the compiler, and a BOOL a
// LONG: they travel as numbers unless they are declared Boolean.
// clang-format off
template <class T> struct DefaultFor;
template <> struct DefaultFor<signed char> { using type = Long; };
template <> struct DefaultFor<unsigned char> { using type = ULong; };
template <> struct DefaultFor<SHORT> { using type = Long; };
template <> struct DefaultFor<USHORT> { using type = ULong; };
template <> struct DefaultFor<LONG> { using type = Long; };
template <> struct DefaultFor<ULONG> { using type = ULong; };
template <> struct DefaultFor<double> { using type = Double; };
template <> struct DefaultFor<bool> { using type = Boolean; };
template <> struct DefaultFor<CComBSTR> { using type = String; };
template <> struct DefaultFor<CComVariant> { using type = Variant; };
template <class I> struct DefaultFor<CComPtr<I>> { using type = Object; };
template <class T> requires std::is_enum_v<T> struct DefaultFor<T> : DefaultFor<std::underlying_type_t<T>> {};

// Likewise for the items of a list.
template <class T> struct ItemFor : DefaultFor<T> {};
template <> struct ItemFor<CComBSTR> { using type = WholeString; };
template <class I> struct ItemFor<CComPtr<I>> { using type = ObjectOrNull; };
// clang-format on

template <class T>
using Default = typename DefaultFor<T>::type;
template <class T>
using Item = typename ItemFor<T>::type;

}  // namespace form
}  // namespace hxlov
