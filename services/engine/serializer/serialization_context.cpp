/*
 * Keeps one record for each object and two separate indexes from number to object: one for object
 * ids and one for content ids. All methods that take an object reach its record through know(),
 * which adds it if it is new, so even asking for an id makes the context hold the object.
 */
#include "serializer/serialization_context.h"

#include "serializer/object_creator.h"

namespace hxlov::engine {

XmlSerializationContext::XmlSerializationContext(LONG flags) : m_flags(flags), m_creator(make<XmlObjectCreator>()) {}

HRESULT XmlSerializationContext::GetObjectID(IUnknown* object, LONG* id) {
    return comMethod(id, [&] {
        if (!object) return 0;
        Known& known = know(object);
        while (known.id == 0) {
            // Skips numbers already bound by SetObjectID: if 1 was given to one object, the next
            // new one gets 2.
            if (!m_byId.contains(++m_lastId)) known.id = m_lastId;
        }
        return known.id;
    });
}

HRESULT XmlSerializationContext::GetContentID(IUnknown* object, LONG* contentId) {
    return comMethod(contentId, [&] { return object ? know(object).contentId : 0; });
}

HRESULT XmlSerializationContext::GetObjectByID(LONG id, IUnknown** object) { return lookUp(m_byId, id, object); }

HRESULT XmlSerializationContext::GetObjectByContentID(LONG contentId, IUnknown** object) {
    return lookUp(m_byContentId, contentId, object);
}

HRESULT XmlSerializationContext::SetObjectID(LONG id, IUnknown* object) { return bind(m_byId, &Known::id, id, object); }

HRESULT XmlSerializationContext::RegisterObject(LONG id, IUnknown* object) {
    return bind(m_byContentId, &Known::contentId, id, object);
}

XmlSerializationContext::Known& XmlSerializationContext::know(IUnknown* object) {
    // An object can have different pointers for different interfaces, but COM guarantees a single
    // IUnknown, so only that can serve as the key.
    auto identity = query<IUnknown>(object);
    Known& known = m_known[identity];
    known.object = std::move(identity);
    return known;
}

HRESULT XmlSerializationContext::lookUp(const ObjectsById& objects, LONG id, IUnknown** object) noexcept {
    const auto found = objects.find(id);
    return copyOut(found != objects.end() ? found->second : nullptr, object);
}

HRESULT XmlSerializationContext::bind(ObjectsById& objects, LONG Known::*slot, LONG id, IUnknown* object) noexcept {
    // An element without an id comes with 0, and nothing can refer to it.
    if (id == 0) return S_OK;
    return comMethod([&] {
        Known& known = know(object);
        // The index holds a bare pointer, which is valid because the record in m_known owns the
        // object.
        objects[id] = known.object;
        known.*slot = id;
    });
}

}  // namespace hxlov::engine
