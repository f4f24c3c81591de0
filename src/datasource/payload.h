// Report-engine objects as the bytes that travel to and from the servant: one XML document each, written and read by
// the engine's stream serializer.
//
// Nothing is shared between calls, so any thread may make them. Failures are thrown.

#pragma once

#include "com/calls.h"
#include "com/stream.h"
#include "idl/VRAhxlov.h"

namespace hxlov {

/// Replaces `bytes` by the whole content of the stream, which must not be empty.
void IStreamToBinaryArray(IStream* stream, VRAhxlov::SeqOctet& bytes);

/// A new memory stream that holds `bytes`, which must not be empty, and stands after the last of them.
CComPtr<IStream> BinaryArrayToIStream(const VRAhxlov::SeqOctet* bytes);

/// Fills the caller's sequence, because a sequence can only be copied, not moved.
void serialize(IUnknown* object, VRAhxlov::SeqOctet& bytes);

/// The object that the document describes; null when the serializer makes none. A cycle is E_INVALIDARG.
CComPtr<IUnknown> deSerialize(const VRAhxlov::SeqOctet* bytes);

}  // namespace hxlov
