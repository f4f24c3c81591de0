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

template <class Class, class Owner, class T, class Form>
Property<Class> streamProperty(const Member<Owner, T, Form>& member) {
    if constexpr (requires { Form::kKind; }) {
        return {member.name, member.field, member.form};
    } else if constexpr (requires { member.form.pendingKey; }) {
        return {concat(member.name, u"/[Name,Value]"), member.field, member.form.pendingKey};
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
public:
    HRESULT SetObjectProperty(LPCWSTR path, IUnknown* value) final {
        if (!value && refusesNull(textOf(path))) return comMethod(detail::throwNullItem);
        return detail::WithXmlForms<I>::SetObjectProperty(path, value);
    }

private:
    static bool refusesNull(std::u16string_view path) noexcept {
        bool refuses = false;
        forEachMember<Derived>([&]<class Owner, class T, class Form>(const Member<Owner, T, Form>& member) {
            refuses = refuses || (detail::kRefusesNullItems<T, Form> && path.substr(0, path.find(u'/')) == member.name);
        });
        return refuses;
    }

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
