/*
 * Converts engine objects to byte sequences and back by way of an in-memory stream. Writing goes
 * from object to serializer to stream to bytes, and reading takes the opposite path. Each call
 * creates its own serializer and stream. Missing pointers and empty content are logged and thrown
 * as failures.
 */
#include "datasource/payload.h"

#include "com/activation.h"
#include "diagnostics/log_source.h"
#include "hxlov/serialization.h"

namespace hxlov {
namespace {

using VRAhxlov::SeqOctet;

constexpr LogSource kLog{"lovhelper"};

CComPtr<IStream> createMemoryStream() { return query<IStream>(create<IMemoryStream>(CLSID_MemoryStream)); }

CComPtr<IXmlStreamSerializer> createSerializer() {
    auto serializer = create<IXmlStreamSerializer>(CLSID_XmlStreamSerializer);
    kLog.assertThat(serializer, "spXSerializer != NULL");
    return required(std::move(serializer));
}

}  // namespace

void IStreamToBinaryArray(IStream* stream, SeqOctet& bytes) {
    constexpr std::u16string_view kNullPointer = u"\nNULL pointer@IStreamToBinaryArray";
    if (!stream) kLog.fail(E_POINTER, kNullPointer);

    STATSTG status{};
    // STATFLAG_NONAME leaves out the stream's name, which the caller would otherwise have to free.
    throwIfFailed(stream->Stat(&status, STATFLAG_NONAME));
    const auto size = static_cast<ULONG>(status.cbSize);
    if (size == 0) kLog.fail(E_OUTOFMEMORY, kNullPointer);

    bytes.length(size);
    // After a write the position stands at the end, where a read would find nothing, so it must go
    // back to the start first.
    throwIfFailed(stream->Seek(0, STREAM_SEEK_SET, nullptr));
    // Read reports how many bytes it delivered, and the sequence is cut to that count. If 100
    // bytes were announced and 90 came, the length becomes 90.
    bytes.length(get(stream, &IStream::Read, bytes.get_buffer(), size));
}

CComPtr<IStream> BinaryArrayToIStream(const SeqOctet* bytes) {
    constexpr std::u16string_view kNullPointer = u"\nNULL pointer@BinaryArrayToIStream";
    if (!bytes) kLog.fail(E_POINTER, kNullPointer);

    auto stream = createMemoryStream();
    if (bytes->length() == 0) kLog.fail(E_OUTOFMEMORY, kNullPointer);
    throwIfFailed(stream->Write(bytes->get_buffer(), bytes->length(), nullptr));
    throwIfFailed(stream->Commit(STGC_DEFAULT));
    return stream;
}

void serialize(IUnknown* object, SeqOctet& bytes) {
    if (!object) kLog.fail(E_POINTER, u"\nNULL pointer@serialize");
    const auto serializer = createSerializer();
    // Only objects that offer IHXXmlSerializer can be written. Others fail here with E_POINTER,
    // before a stream is made.
    const auto source = tryQuery<IHXXmlSerializer>(object);
    if (!source) kLog.fail(E_POINTER, u"\nNULL IHXXmlSerializer pointer@serialize");

    const auto stream = createMemoryStream();
    throwIfFailed(serializer->Serialize(source, stream, kPayloadFlags));
    throwIfFailed(stream->Commit(STGC_DEFAULT));
    IStreamToBinaryArray(stream, bytes);
}

CComPtr<IUnknown> deSerialize(const SeqOctet* bytes) {
    if (!bytes) kLog.fail(E_POINTER, u"\nNULL pointer@deSerialize");
    const auto serializer = createSerializer();
    const auto creator = create<IXmlObjectCreator>(CLSID_XmlObjectCreator);
    kLog.assertThat(creator, "objCreator != NULL");
    // The serializer needs the creator and the cycle rule before Deserialize runs, since both
    // govern how the document is turned into objects.
    throwIfFailed(serializer->put_ObjectCreator(creator));
    throwIfFailed(serializer->RefuseCycles());

    auto object = get(serializer, &IXmlStreamSerializer::Deserialize, BinaryArrayToIStream(bytes));
    kLog.assertThat(object, "spXEventHandler != NULL");
    return object;
}

}  // namespace hxlov
