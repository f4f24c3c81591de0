// Creates the engine's own classes and the two data sources by their type names, and nothing else, so that a
// payload cannot start whatever happens to be registered. Each class reads every version of its form.

#pragma once

#include "com/object.h"
#include "hxlov/serialization.h"

namespace hxlov::engine {

class XmlObjectCreator final : public ComObject<IXmlObjectCreator> {
public:
    HRESULT CreateInstance(BSTR typeName, BSTR version, REFIID iid, void** object) override;
};

}  // namespace hxlov::engine
