/*
 * Turns a type name into a COM object, and a class back into its type name, by way of ProgIDs.
 * Creation asks the caller's creator first and falls back on the ProgID; its failures are thrown,
 * while the reverse lookup returns an HRESULT.
 */
#include "xml/type_names.h"

#include <memory>

#include "com/activation.h"
#include "win32/text.h"
#include "xml/arguments.h"
#include "xml/elements.h"

namespace hxlov {

CComPtr<IXmlSerializable> CreateSerializableObject(IXmlObjectCreator* creator, BSTR typeName, BSTR version) {
    CComPtr<IXmlSerializable> object;
    if (creator) {
        // A creator that does not know the type leaves it to the ProgID.
        callOutside(
            [&] { return creator->CreateInstance(typeName, version, IXmlSerializable::kIid, object.putVoid()); },
            [](HRESULT hr) { return hr != CLASS_E_CLASSNOTAVAILABLE; });
    }
    // The pointer decides, so a creator that reports success without giving an object also leads
    // here.
    if (!object) CreateObjectByProgID(typeName, version, IXmlSerializable::kIid, object.putVoid());
    return given(object.get(), "*ppXmlSerializable != NULL");
}

void CreateObjectByProgID(LPCWSTR typeName, LPCWSTR version, REFIID iid, void** object) {
    if (!typeName) throw _com_error(E_INVALIDARG);
    const std::u16string progId = IsEmpty(version) ? typeName : concat(typeName, u".", version);
    callOutside([&] {
        CLSID clsid{};
        const HRESULT hr = CLSIDFromProgID(progId.c_str(), &clsid);
        return FAILED(hr) ? hr : CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, object);
    });
}

HRESULT TypeNameFromCLSID(REFCLSID clsid, std::u16string& typeName) noexcept {
    LPOLESTR text = nullptr;
    if (const HRESULT hr = ProgIDFromCLSID(clsid, &text); FAILED(hr)) return hr;
    const std::unique_ptr<OLECHAR, TaskMemoryDeleter> owner(text);
    const std::u16string_view progId = text;
    // The second search starts after the first dot: "Lib.Class.2" has its second dot at 9 and
    // gives "Lib.Class". Without a second dot, find returns npos and the whole text is kept.
    return comMethod([&] { typeName = progId.substr(0, progId.find(u'.', progId.find(u'.') + 1)); });
}

}  // namespace hxlov
