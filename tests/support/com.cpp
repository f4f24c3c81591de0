/*
 * Lets GoogleTest print COM values and failed results, and lets tests put their own objects behind
 * a class ID. A ScriptedClass registers a ScriptedFactory with COM, and an activation of that
 * class then runs the test's function.
 */
#include "support/com.h"

#include "com/registration.h"
#include "support/world.h"

using namespace hxlov;

void PrintTo(const CComBSTR& text, std::ostream* out) {
    *out << (text.get() ? ::testing::PrintToString(toUtf8(text.view())) : "null");
}

void PrintTo(const CComVariant& value, std::ostream* out) {
    *out << "type " << value.vt;
    // The conversion goes to a second variant, so the printed value keeps its type. A value
    // without a text form shows its type alone.
    if (CComVariant text; SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR))) {
        *out << ": " << ::testing::PrintToString(toUtf8(viewOf(text.bstrVal)));
    }
}

namespace hxlov::test {
namespace {

class ScriptedFactory final : public ComObject<IClassFactory> {
public:
    explicit ScriptedFactory(std::function<CComPtr<IUnknown>()> create) : m_create(std::move(create)) {}

    HRESULT CreateInstance(IUnknown*, REFIID iid, void** object) override {
        // The function runs anew for each activation. QueryInterface takes the caller's reference
        // before the temporary pointer drops its own.
        return comMethod([&] { return m_create()->QueryInterface(iid, object); });
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    std::function<CComPtr<IUnknown>()> m_create;
};

}  // namespace

::testing::AssertionResult hasResult(HRESULT actual, HRESULT expected) {
    // The codes must be equal, so S_FALSE does not pass for S_OK.
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (::testing::Message() << std::hex << "0x" << actual << " instead of 0x"
                                                                  << expected << ' ' << takeErrorDescription());
}

std::string takeErrorDescription() {
    CComPtr<IErrorInfo> info;
    // GetErrorInfo also clears the thread's error object, so a second call finds nothing. Only the
    // description is read below, so E_FAIL does not stand for the real failure.
    GetErrorInfo(0, info.put());
    return toUtf8(_com_error(E_FAIL, info).Description());
}

void registerComponents(std::initializer_list<std::string_view> names) {
    // "hxlov" becomes "hxlov.so" in the component folder.
    for (const std::string_view name : names) registerServer(toUtf16((componentFolder() / name).native()) + u".so");
}

ScriptedClass::ScriptedClass(REFCLSID clsid, std::function<CComPtr<IUnknown>()> create) {
    const CComPtr<IClassFactory> factory = make<ScriptedFactory>(std::move(create));
    // COM holds its own reference to the factory until the cookie is revoked, so the local pointer
    // may go.
    throwIfFailed(CoRegisterClassObject(clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie));
}

ScriptedClass::~ScriptedClass() { CoRevokeClassObject(m_cookie); }

}  // namespace hxlov::test
