/*
 * Connects COM streams to the reader and the writer, and turns what they throw into HRESULTs.
 */
#include "serializer/stream_serializer.h"

#include "serializer/document_writer.h"
#include "serializer/object_creator.h"

namespace hxlov::engine {

HRESULT XmlStreamSerializer::Serialize(IHXXmlSerializer* object, IStream* stream, LONG flags) {
    return comMethod([&] {
        IStream& target = *required(stream);
        // The document is complete before the first byte is written, so an object that fails to
        // serialize leaves the stream untouched.
        const std::string document = writeDocument(*required(object), flags);
        ULONG written = 0;
        throwIfFailed(target.Write(document.data(), static_cast<ULONG>(document.size()), &written));
        if (written != document.size()) throwError(E_FAIL, u"The stream did not take the whole document.");
    });
}

HRESULT XmlStreamSerializer::Deserialize(IStream* stream, IXmlEventHandler** object) {
    return comMethod(object, [&] {
        // Made at the first need and kept for later calls; a creator already set is used instead.
        if (!m_creator) m_creator = make<XmlObjectCreator>();
        return readDocument(*required(stream), *m_creator, m_cycles);
    });
}

}  // namespace hxlov::engine
