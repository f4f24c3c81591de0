// Turns an object into one document in the stream form (stream_form.h), and back. For one thread at a time.

#pragma once

#include "com/object.h"
#include "hxlov/serialization.h"
#include "serializer/document_reader.h"

namespace hxlov::engine {

class XmlStreamSerializer final : public ComObject<IXmlStreamSerializer, ISupportErrorInfo> {
public:
    /// Without one, an XmlObjectCreator serves.
    HRESULT put_ObjectCreator(IXmlObjectCreator* creator) override { return copyIn(m_creator, creator); }
    /// Writes at the stream's position. An object that fails leaves the stream untouched.
    HRESULT Serialize(IHXXmlSerializer* object, IStream* stream, LONG flags) override;
    HRESULT Deserialize(IStream* stream, IXmlEventHandler** object) override;
    HRESULT RefuseCycles() override { return copyIn(m_cycles, Cycles::Refused); }

    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override {
        return iid == IXmlStreamSerializer::kIid ? S_OK : S_FALSE;
    }

private:
    CComPtr<IXmlObjectCreator> m_creator;
    Cycles m_cycles = Cycles::Allowed;
};

}  // namespace hxlov::engine
