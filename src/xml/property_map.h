// The persistent members of a class, for the stream form:
//
//     static const PropertyMap<Table> map{
//         {u"Name", &Table::m_name},                                   // the member's type chooses the handler
//         {u"Fields/Field", &Table::m_fields},                         // a std::vector
//         {u"Visible", &Table::m_visible, form::Boolean{}},            // a form other than the type's default
//         {u"Kind", &Table::m_kind, form::Enumeration(kindTags)},
//         {u"Pairs/Pair/[Name,Value]", &Table::m_pairs, &Table::m_pendingKey},  // an XmlMap and a CComBSTR
//         {&Table::m_size, sizeMap},                                   // a member with a map of its own
//         {std::identity{}, baseMap},                                  // a base class with one
//     };
//
// A member is given by a pointer to it, also one of a base class, or by a function from the object to a reference.
// A member that no handler fits does not compile. A map never changes, and any thread may use it.

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "xml/value_handlers.h"

namespace hxlov {

/// An entry without its types, so that the walks over a map are compiled once.
struct PropertyMapEntry {
    /// From the address of the object to that of a member.
    using Locator = std::function<void*(void*)>;

    PropertyName name{};
    Locator member{};
    std::size_t memberSize = 0;
    Locator pendingKey{};
    std::shared_ptr<const XmlValueHandler> handler{};  ///< Null for a member with a map of its own.
    std::span<const PropertyMapEntry> embeddedMap{};
};

/// A property map applied to one object. It owns neither.
class Properties {
public:
    struct Found {
        const XmlValueHandler& handler;
        XmlMember member;
    };

    /// Writes the members in the map's order. No element goes around those of an embedded map.
    void SerializeMembers(const XmlOutput& out) const;
    /// Empties the containers.
    void ResetMembers() const;
    /// The first member to which an element path belongs. One without a name ends the search.
    std::optional<Found> FindPropertyEntry(std::u16string_view path) const;

private:
    template <class>
    friend class PropertyMap;

    Properties(std::span<const PropertyMapEntry> map, void* object) noexcept : m_map(map), m_object(object) {}

    XmlMember memberOf(const PropertyMapEntry& entry) const;
    Properties embeddedIn(const PropertyMapEntry& entry) const { return {entry.embeddedMap, entry.member(m_object)}; }

    std::span<const PropertyMapEntry> m_map;
    void* m_object;
};

template <class Class>
class PropertyMap;

/// One entry of a PropertyMap<Class>.
template <class Class>
class Property {
    template <class Access>
    using MemberType = std::remove_reference_t<std::invoke_result_t<const Access&, Class&>>;

public:
    /// A scalar in its default form, or a list.
    template <std::invocable<Class&> Access>
    Property(std::u16string_view name, Access member)
        : m_entry{.name = SplitPropertyPath(name),
                  .member = locate<MemberType<Access>>(member),
                  .memberSize = sizeof(MemberType<Access>),
                  .handler = handlerFor(std::type_identity<MemberType<Access>>{})} {}

    /// A scalar, or a list of items, in the given form.
    template <std::invocable<Class&> Access, class Form>
        requires requires { Form::kKind; }
    Property(std::u16string_view name, Access member, Form form)
        : m_entry{.name = SplitPropertyPath(name),
                  .member = locate<MemberType<Access>>(member),
                  .memberSize = sizeof(MemberType<Access>),
                  .handler = handlerFor(std::type_identity<MemberType<Access>>{}, form)} {}

    /// A map, and the member in which a key waits for its value.
    template <std::invocable<Class&> Access, class Item = typename MemberType<Access>::mapped_type>
    Property(std::u16string_view name, Access member, std::invocable<Class&> auto pendingKey)
        : m_entry{.name = SplitMapPropertyPath(name),
                  .member = locate<XmlMap<Item>>(member),
                  .memberSize = sizeof(XmlMap<Item>),
                  .pendingKey = locate<CComBSTR>(pendingKey),
                  .handler = std::make_shared<MapHandler<Item>>()} {}

    /// The members of a part of the object. `map` must outlive the entry.
    template <class Embedded>
    Property(std::invocable<Class&> auto member, const PropertyMap<Embedded>& map)
        : m_entry{.member = locate<Embedded>(member), .embeddedMap = map.m_entries} {}

private:
    friend class PropertyMap<Class>;

    template <class T>
    static PropertyMapEntry::Locator locate(auto access) {
        return [access](void* object) -> void* {
            T& member = std::invoke(access, *static_cast<Class*>(object));
            return std::addressof(member);
        };
    }

    template <class T>
    static auto handlerFor(std::type_identity<T>) {
        return std::make_shared<ScalarHandler<T>>();
    }
    template <class T>
    static auto handlerFor(std::type_identity<std::vector<T>>) {
        return std::make_shared<ListHandler<T>>();
    }
    template <class T, class Form>
    static auto handlerFor(std::type_identity<T>, Form form) {
        return std::make_shared<ScalarHandler<T, Form>>(form);
    }
    template <class T, class Form>
    static auto handlerFor(std::type_identity<std::vector<T>>, Form) {
        return std::make_shared<ListHandler<T, Form>>();
    }

    PropertyMapEntry m_entry;
};

template <class Class>
class PropertyMap {
public:
    PropertyMap(std::initializer_list<Property<Class>> properties)
        : PropertyMap(std::span(properties.begin(), properties.end())) {}

    explicit PropertyMap(std::span<const Property<Class>> properties) {
        for (const auto& property : properties) m_entries.push_back(property.m_entry);
    }

    Properties of(Class& object) const noexcept { return {m_entries, std::addressof(object)}; }

private:
    template <class>
    friend class Property;

    std::vector<PropertyMapEntry> m_entries;
};

}  // namespace hxlov
