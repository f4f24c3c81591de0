// From a type name in XML to an object, and from a class to its type name. A type name is a ProgID without its
// version. Any thread may call these.

#pragma once

#include <string>

#include "com/error.h"
#include "hxlov/serialization.h"

namespace hxlov {

/// Asks `creator`, if there is one, and turns to the ProgID for a type that it does not know. Throws the failure.
CComPtr<IXmlSerializable> CreateSerializableObject(IXmlObjectCreator* creator, BSTR typeName, BSTR version);

/// Creates the class "typeName.version", or "typeName" when the version is null or empty. Throws the failure.
void CreateObjectByProgID(LPCWSTR typeName, LPCWSTR version, REFIID iid, void** object);

/// The class's ProgID up to its second dot. A failure leaves `typeName` as it was.
HRESULT TypeNameFromCLSID(REFCLSID clsid, std::u16string& typeName) noexcept;

/// The names under which the stream form knows the same operations.
inline constexpr auto& CreateObjectByTypeName = CreateObjectByProgID;
inline constexpr auto& GetTypeNameFromCLSID = TypeNameFromCLSID;

}  // namespace hxlov
