/*
 * Builds the table that pairs each class id and name of the serializer with a version string and a
 * function that makes an instance; every call returns a new vector, which belongs to the caller.
 */
#include "serializer/classes.h"

#include "com/memory_stream.h"
#include "serializer/object_creator.h"
#include "serializer/serialization_context.h"
#include "serializer/stream_serializer.h"

namespace hxlov::engine {

std::vector<ObjectMapEntry> serializerClasses() {
    return {
        {CLSID_XmlSerializationContext, u"HXEngine.XmlSerializationContext", u"2",
         createInstance<XmlSerializationContext>},
        {CLSID_XmlObjectCreator, u"HXEngine.XmlObjectCreator", u"2", createInstance<XmlObjectCreator>},
        {CLSID_XmlStreamSerializer, u"HXEngine.XmlStreamSerializer", u"2", createInstance<XmlStreamSerializer>},
        {CLSID_MemoryStream, u"HXEngine.MemoryStream", u"2", createInstance<MemoryStream<IMemoryStream>>},
    };
}

}  // namespace hxlov::engine
