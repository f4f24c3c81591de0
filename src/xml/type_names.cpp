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
        SetErrorInfo(0, nullptr);  // A failure goes out with what the creator leaves, and nothing from before.
        const HRESULT hr = creator->CreateInstance(typeName, version, IXmlSerializable::kIid, object.putVoid());
        if (hr != CLASS_E_CLASSNOTAVAILABLE) throwIfFailed(hr);
    }
    if (!object) CreateObjectByProgID(typeName, version, IXmlSerializable::kIid, object.putVoid());
    return given(object.get(), "*ppXmlSerializable != NULL");
}

void CreateObjectByProgID(LPCWSTR typeName, LPCWSTR version, REFIID iid, void** object) {
    if (!typeName) throw _com_error(E_INVALIDARG);
    const std::u16string progId = IsEmpty(version) ? typeName : concat(typeName, u".", version);
    // Activation may fail without describing it, as a class that does not answer the interface does: then the failure
    // goes out with no description, not with one that the thread held from before.
    SetErrorInfo(0, nullptr);
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(progId.c_str(), &clsid);
    if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, object);
    throwIfFailed(hr);
}

HRESULT TypeNameFromCLSID(REFCLSID clsid, std::u16string& typeName) noexcept {
    LPOLESTR text = nullptr;
    if (const HRESULT hr = ProgIDFromCLSID(clsid, &text); FAILED(hr)) return hr;
    const std::unique_ptr<OLECHAR, TaskMemoryDeleter> owner(text);
    const std::u16string_view progId = text;
    return comMethod([&] { typeName = progId.substr(0, progId.find(u'.', progId.find(u'.') + 1)); });
}

}  // namespace hxlov
