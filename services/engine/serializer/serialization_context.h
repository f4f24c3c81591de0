// The bookkeeping of one document, for one thread at a time.
//
// Ids count from 1 and go by an object's identity, and so does shared content: two objects that are merely equal
// stay two. The context keeps every object that it knows alive. A new one shares content and has an XmlObjectCreator.

#pragma once

#include <unordered_map>

#include "com/object.h"
#include "hxlov/serialization.h"

namespace hxlov::engine {

class XmlSerializationContext final : public ComObject<IXmlSerializationContext> {
public:
    explicit XmlSerializationContext(LONG flags = xmlShareContent);

    HRESULT GetObjectID(IUnknown* object, LONG* id) override;
    HRESULT GetObjectByID(LONG id, IUnknown** object) override;
    HRESULT SetObjectID(LONG id, IUnknown* object) override;
    HRESULT GetContentID(IUnknown* object, LONG* contentId) override;
    HRESULT GetObjectByContentID(LONG contentId, IUnknown** object) override;
    HRESULT RegisterObject(LONG id, IUnknown* object) override;

    HRESULT get_Flags(LONG* flags) override { return copyOut(m_flags, flags); }
    HRESULT put_Flags(LONG flags) override { return copyIn(m_flags, flags); }
    HRESULT get_ObjectCreator(IXmlObjectCreator** creator) override { return copyOut(m_creator, creator); }
    HRESULT put_ObjectCreator(IXmlObjectCreator* creator) override { return copyIn(m_creator, creator); }
    HRESULT get_Version(BSTR* version) override { return copyOut(m_version, version); }
    HRESULT put_Version(BSTR version) override { return copyIn(m_version, version); }

private:
    struct Known {
        CComPtr<IUnknown> object;
        LONG id = 0;
        LONG contentId = 0;
    };

    /// The objects are owned by m_known.
    using ObjectsById = std::unordered_map<LONG, IUnknown*>;

    Known& know(IUnknown* object);
    static HRESULT lookUp(const ObjectsById& objects, LONG id, IUnknown** object) noexcept;
    HRESULT bind(ObjectsById& objects, LONG Known::*slot, LONG id, IUnknown* object) noexcept;

    std::unordered_map<IUnknown*, Known> m_known;
    ObjectsById m_byId;
    ObjectsById m_byContentId;
    LONG m_lastId = 0;
    LONG m_flags;
    CComPtr<IXmlObjectCreator> m_creator;
    CComBSTR m_version;
};

}  // namespace hxlov::engine
