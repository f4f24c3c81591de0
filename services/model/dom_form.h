// The members of one object as the children of its element. People write this form by hand, so it is short and
// reading it is strict:
//
//  - A member that has its default value is left out, and one that is missing loads as the default.
//  - A list is one child for each item. The entries of a map have their key in the attribute "Name".
//  - A collection or a bag that every new object has needs no "xsi:type"; any other object does.
//  - A VARIANT without a type is a text, and a 64-bit integer is saved as a decimal.
//  - An unknown element, a repeated one and an unknown word are errors (E_INVALIDARG).
//
// Failures are thrown, with a description that names the element.

#pragma once

#include "model/forms.h"
#include "model/object.h"
#include "msxml/dom.h"
#include "xml/value_handlers.h"

namespace hxlov::model {

/// The element of one member, or of one of its items.
class MemberElement {
public:
    MemberElement(CComPtr<IXMLDOMElement> element, IUnknown* context) noexcept
        : m_element(std::move(element)), m_context(context) {}

    /// A new last child.
    MemberElement addChild(LPCWSTR name) const;
    std::vector<MemberElement> children() const;
    CComBSTR name() const;
    CComBSTR key() const;
    void setKey(const CComBSTR& text) const;
    void writeVersion() const;

    void write(const CComBSTR& text, Plain) const;
    void read(CComBSTR& text, Plain) const;
    void write(const CComBSTR& password, Password) const;
    void read(CComBSTR& password, Password) const;
    void write(LONG number, Plain) const;
    void read(LONG& number, Plain) const;
    void write(bool flag, Plain) const;
    void read(bool& flag, Plain) const;
    void write(const CComVariant& value, Plain) const;
    void read(CComVariant& value, Plain) const;

    void write(auto value, Words words) const { writeWord(value, words.tags()); }
    template <class T>
    void read(T& value, Words words) const {
        value = static_cast<T>(readWord(words.tags()));
    }

    void write(const auto& value, AsText) const { write(value.toText(), Plain{}); }
    template <class T>
    void read(T& value, AsText) const {
        CComBSTR text;
        read(text, Plain{});
        value = T::fromText(text.view());
    }

    /// The type is left out when it is that of `usual`, the member's default.
    void writeObject(IUnknown* object, IUnknown* usual = nullptr) const;
    /// An element without a type is loaded into `usual`. Without that, an empty one is null.
    CComPtr<IUnknown> readObject(IUnknown* usual = nullptr) const;

    template <class I>
    void write(const CComPtr<I>& object, auto) const {
        writeObject(object);
    }
    template <class I>
    void read(CComPtr<I>& object, auto) const {
        const CComPtr<IUnknown> loaded = readObject(object);
        object = loaded ? query<I>(loaded) : CComPtr<I>();
    }

private:
    void writeWord(LONG value, const XmlTagMap& tags) const;
    LONG readWord(const XmlTagMap& tags) const;

    CComPtr<IXMLDOMElement> m_element;
    IUnknown* m_context;
};

namespace detail {

template <class T, class Form>
inline constexpr bool kRefusesNullItems = false;
template <class I>
inline constexpr bool kRefusesNullItems<std::vector<CComPtr<I>>, Plain> = true;

[[noreturn]] void throwBadForm(std::u16string_view reason);
[[noreturn]] void throwNullItem();

/// Inside a catch block: throws `error` on, saying where it arose unless a deeper element has done so.
[[noreturn]] void throwWithPlace(const _com_error& error, LPCWSTR verb, LPCWSTR element, LPCWSTR className);

template <class T>
void saveMember(const MemberElement& parent, LPCWSTR name, const T& value, const T& usual, auto form) {
    if (!Comparer::equalValues(value, usual)) parent.addChild(name).write(value, form);
}

template <class I>
void saveMember(const MemberElement& parent, LPCWSTR name, const CComPtr<I>& object, const CComPtr<I>& usual, auto) {
    if (object && !Comparer::equalValues(object, usual)) parent.addChild(name).writeObject(object, usual);
}

template <class T>
void saveMember(const MemberElement& parent, LPCWSTR name, const std::vector<T>& list, const std::vector<T>&,
                auto form) {
    for (const T& item : list) parent.addChild(name).write(item, form);
}

template <class T>
void saveMember(const MemberElement& parent, LPCWSTR name, const XmlMap<T>& map, const XmlMap<T>&, auto) {
    for (const auto& [key, value] : map) {
        const MemberElement entry = parent.addChild(name);
        entry.setKey(key);
        entry.write(value, Plain{});
    }
}

template <class T>
void loadMember(const MemberElement& element, T& value, auto form, bool repeated) {
    if (repeated) throwBadForm(u"it is there more than once");
    element.read(value, form);
}

template <class T, class Form>
void loadMember(const MemberElement& element, std::vector<T>& list, Form form, bool) {
    T item{};
    element.read(item, form);
    if constexpr (kRefusesNullItems<std::vector<T>, Form>) {
        if (!item) throwNullItem();
    }
    list.push_back(std::move(item));
}

template <class T>
void loadMember(const MemberElement& element, XmlMap<T>& map, auto, bool) {
    T value{};
    element.read(value, Plain{});
    if (!map.emplace(element.key(), std::move(value)).second) throwBadForm(u"its Name is there more than once");
}

}  // namespace detail

template <class Class>
void saveMembers(const Class& object, const MemberElement& element) {
    element.writeVersion();
    const auto blank = make<Class>();
    forEachMember<Class>([&](const auto& member) {
        try {
            detail::saveMember(element, member.name, object.*member.field, (*blank).*member.field, member.form);
        } catch (const _com_error& error) {
            detail::throwWithPlace(error, u"save", member.name, Class::kClassName);
        }
    });
}

template <class Class>
void loadMembers(Class& object, const MemberElement& element) {
    swapMembers(object, *make<Class>());
    std::set<LPCWSTR> seen;
    for (const MemberElement& child : element.children()) {
        const CComBSTR name = child.name();
        try {
            bool known = false;
            forEachMember<Class>([&](const auto& member) {
                if (name.view() != member.name) return;
                known = true;
                detail::loadMember(child, object.*member.field, member.form, !seen.insert(member.name).second);
            });
            if (!known) detail::throwBadForm(u"there is no such member");
        } catch (const _com_error& error) {
            detail::throwWithPlace(error, u"load", name, Class::kClassName);
        }
    }
}

}  // namespace hxlov::model
