// The base of the data classes that also have both XML forms. The member list of object.h is all they need:
//
//     class Tables final : public model::Collection<model::Persistent<Tables, IOHXTables>> { ... };
//
// A member is a CComBSTR, LONG, bool, CComVariant or CComPtr, a std::vector of one of these, or what forms.h
// describes. Its name is that of its element, and the class's name is the XML type name.

#pragma once

#include "model/collection.h"
#include "model/dom_form.h"
#include "win32/text.h"
#include "xml/serializable.h"

namespace hxlov::model {

namespace detail {

/// An item that must be there, and of its list's kind.
struct RequiredItem : form::Object {
    static void read(const XmlValue& value, auto& item) {
        form::Object::read(value, item);
        if (!item) throwNullItem();
    }
};

/// Where a type's default form would drop something in silence, one that keeps it or fails is taken.
template <class Class, class Owner, class T, class Form>
Property<Class> streamProperty(const Member<Owner, T, Form>& member) {
    if constexpr (requires { Form::kKind; }) {
        return {member.name, member.field, member.form};
    } else if constexpr (requires { member.form.pendingKey; }) {
        return {concat(member.name, u"/[Name,Value]"), member.field, member.form.pendingKey};
    } else if constexpr (std::same_as<T, CComBSTR>) {
        return {member.name, member.field, form::WholeString{}};
    } else if constexpr (std::same_as<Form, NullItems>) {
        return {member.name, member.field, form::Object{}};
    } else if constexpr (kRefusesNullItems<T, Form>) {
        return {member.name, member.field, RequiredItem{}};
    } else {
        return {member.name, member.field};
    }
}

template <class I>
using WithXmlForms =
    Serializable<ComObject<I, ISupportErrorInfo, INode, IXmlEventHandler, IHXXmlSerializer, IXmlSerializable>>;

}  // namespace detail

/// For an interface that lacks the four common members.
template <class Derived, class I>
class PersistentNode : public Node<Derived, detail::WithXmlForms<I>> {
    std::u16string_view xmlClassName() const final { return Derived::kClassName; }

    Properties properties() final {
        static const auto map = std::apply(
            [](const auto&... member) { return PropertyMap<Derived>{detail::streamProperty<Derived>(member)...}; },
            Derived::members());
        return map.of(this->self());
    }

    void XmlSerialize(IXMLDOMElement* element, bool load, IXmlSerializationContext* context) final {
        const MemberElement own(required(element), context);
        load ? loadMembers(this->self(), own) : saveMembers(this->self(), own);
    }
};

template <class Derived, class I>
using Persistent = Copyable<PersistentNode<Derived, I>>;

}  // namespace hxlov::model
