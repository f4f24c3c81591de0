#include "payload/payload.h"

#include "com/activation.h"
#include "hxlov/serialization.h"

namespace hxlov {

std::string toPayload(IUnknown* object) {
    const auto serializer = create<IXmlStreamSerializer>(CLSID_XmlStreamSerializer);
    const auto stream = create<IStream>(CLSID_MemoryStream);
    throwIfFailed(serializer->Serialize(query<IHXXmlSerializer>(object), stream, kPayloadFlags));

    STATSTG status{};
    throwIfFailed(stream->Stat(&status, STATFLAG_NONAME));
    std::string bytes(status.cbSize, '\0');
    throwIfFailed(stream->Seek(0, STREAM_SEEK_SET, nullptr));
    throwIfFailed(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr));
    return bytes;
}

CComPtr<IUnknown> readPayload(std::string_view bytes, std::u16string_view what) {
    const auto serializer = create<IXmlStreamSerializer>(CLSID_XmlStreamSerializer);
    throwIfFailed(serializer->put_ObjectCreator(create<IXmlObjectCreator>(CLSID_XmlObjectCreator)));
    throwIfFailed(serializer->RefuseCycles());
    const auto stream = create<IStream>(CLSID_MemoryStream);
    if (!bytes.empty()) throwIfFailed(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr));
    try {
        return get(serializer, &IXmlStreamSerializer::Deserialize, stream);
    } catch (const _com_error& error) {
        throwError(error.Error(), concat(u"Cannot read ", what, u": ", error.text()));
    }
}

}  // namespace hxlov
