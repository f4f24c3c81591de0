// The base of the services' data classes. A class names itself and lists its members; Clone, CopyTo, Equals and
// ClassName follow from that:
//
//     class Column final : public model::Object<Column, IColumn> {
//     public:
//         static constexpr LPCWSTR kClassName = u"HXPrompts.Column";
//         static constexpr auto members() { return std::tuple(Member{u"Name", &Column::m_name}, ...); }
//
// A member is of any type that can be copied and compared; graph.h looks inside pointers, variants, vectors and maps.
// Its default is what it holds in a new object. Any number of threads may read an object that nobody changes.

#pragma once

#include <tuple>

#include "com/module.h"
#include "model/graph.h"

namespace hxlov::model {

/// The form of a member whose type says how it is saved; forms.h has the others.
struct Plain {};

template <class Class, class T, class Form = Plain>
struct Member {
    LPCWSTR name;
    T Class::*field;
    Form form{};
};

template <class Class, class T>
Member(LPCWSTR, T Class::*) -> Member<Class, T>;
template <class Class, class T, class Form>
Member(LPCWSTR, T Class::*, Form) -> Member<Class, T, Form>;

/// Calls `visit` with each Member of the class, in order.
template <class Class>
void forEachMember(auto&& visit) {
    std::apply([&](const auto&... member) { (visit(member), ...); }, Class::members());
}

template <class Class>
void swapMembers(Class& left, Class& right) noexcept {
    forEachMember<Class>([&](const auto& member) { std::swap(left.*member.field, right.*member.field); });
}

/// An object that can be copied and compared as part of another. `Base` is a ComObject with INode and
/// ISupportErrorInfo among its interfaces.
template <class Derived, class Base>
class Node : public Base {
public:
    using Class = Derived;

    HRESULT InterfaceSupportsErrorInfo(REFIID) final { return S_OK; }

    const void* classKey() const noexcept final { return &Derived::kClassName; }
    CComPtr<INode> makeBlank() const final { return make<Derived>(); }

    void copyMembers(const INode& source, Copier& copier) final {
        const auto& from = static_cast<const Derived&>(source);
        forEachMember<Derived>([&](const auto& member) { self().*member.field = copier.copy(from.*member.field); });
    }

    bool sameMembers(const INode& other, Comparer& comparer) const final {
        const auto& left = static_cast<const Derived&>(*this);
        const auto& right = static_cast<const Derived&>(other);
        bool same = true;
        forEachMember<Derived>(
            [&](const auto& member) { same = same && comparer.same(left.*member.field, right.*member.field); });
        return same;
    }

    void releaseMembers(Releaser& releaser) noexcept final {
        forEachMember<Derived>([&](const auto& member) { releaser.release(self().*member.field); });
    }

    CComPtr<INode>* releaseLink() noexcept final { return this->isUnshared() ? &m_releaseLink : nullptr; }

protected:
    Derived& self() noexcept { return static_cast<Derived&>(*this); }

private:
    /// Destructors that call each other would take a stack frame for each object of a chain.
    void FinalRelease() noexcept final { Releaser::run(*this); }

    CComPtr<INode> m_releaseLink;
};

/// `object` as the class that implements it; null when it is of any other. The caller's reference keeps it alive.
template <class Class>
Class* implementationOf(IUnknown* object) noexcept {
    const auto node = tryQuery<INode>(object);
    return node && node->classKey() == &Class::kClassName ? static_cast<Class*>(node.get()) : nullptr;
}

namespace detail {
template <class I, class Self>
Self* cloneResult(HRESULT (I::*)(VARIANT_BOOL, Self**));
}

/// Adds the four common members to a Node.
template <class Base>
class Copyable : public Base {
    using Derived = typename Base::Class;
    using Self = std::remove_pointer_t<decltype(detail::cloneResult(&Base::DefaultInterface::Clone))>;

public:
    HRESULT Clone(VARIANT_BOOL deep, Self** clone) final {
        return comMethod(clone, [&] {
            auto blank = make<Derived>();
            Copier(deep != VARIANT_FALSE).run(*blank, *this, *blank);
            return blank;
        });
    }

    /// The target must be of the same class. It is changed all at once or not at all.
    HRESULT CopyTo(Self* target, VARIANT_BOOL deep) final {
        return comMethod([&] {
            Derived* const to = implementationOf<Derived>(required(target));
            if (!to) throwError(E_INVALIDARG, std::u16string(u"The target is not a ") + Derived::kClassName + u'.');
            const auto blank = make<Derived>();
            Copier(deep != VARIANT_FALSE).run(*blank, *this, *to);
            swapMembers(*blank, *to);
        });
    }

    /// Null, and an object of another class, are not equal.
    HRESULT Equals(Self* other, VARIANT_BOOL* equal) final {
        return comMethod(equal, [&] {
            const auto node = tryQuery<INode>(other);
            return toVariantBool(node && Comparer::equal(*this, *node));
        });
    }

    HRESULT get_ClassName(BSTR* name) final { return copyOut(Derived::kClassName, name); }
};

template <class Derived, class I>
using Object = Copyable<Node<Derived, ComObject<I, ISupportErrorInfo, INode>>>;

/// The whole of a setter of a VARIANT, which may come by reference.
inline HRESULT copyValueIn(CComVariant& member, const VARIANT& value) noexcept {
    return VariantCopyInd(&member, &value);
}

/// The entry of a class in its component's object map.
template <class Class>
constexpr ObjectMapEntry classEntry(REFCLSID clsid) noexcept {
    return {clsid, Class::kClassName, u"2", createInstance<Class>};
}

}  // namespace hxlov::model
