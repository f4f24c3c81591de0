#include <gmock/gmock.h>

#include <thread>

#include "support/com.h"
#include "support/registry.h"
#include "support/world.h"

namespace hxlov {
namespace {

using testing::HasSubstr;

constexpr CLSID kClass = "0B0E6E4B-7C0F-4B55-9E0D-5C1A7E2F3A11"_guid;

HRESULT tryToCreate() {
    CComPtr<IUnknown> object;
    return CoCreateInstance(kClass, nullptr, CLSCTX_ALL, IID_IUnknown, object.putVoid());
}

TEST(Activation, SaysWhyAClassCannotBeCreated) {
    EXPECT_HR(tryToCreate(), REGDB_E_CLASSNOTREG);
    CLSID clsid{};
    EXPECT_HR(CLSIDFromProgID(u"No.SuchClass", &clsid), CO_E_CLASSSTRING);

    const auto file = test::makeFolder() / "broken.so";
    const test::ScopedRegistryValue server(HKEY_CLASSES_ROOT, u"CLSID\\" + toText(kClass) + u"\\InprocServer32", u"",
                                           toUtf16(file.native()));
    EXPECT_HR(tryToCreate(), CO_E_DLLNOTFOUND);
    test::writeFile(file, "not a library");
    EXPECT_HR(tryToCreate(), CO_E_ERRORINDLL);
    EXPECT_THAT(test::takeErrorDescription(), HasSubstr("broken.so"));
}

TEST(Activation, TheLatestRegisteredClassObjectWinsUntilItIsRevoked) {
    const test::ScriptedClass first(kClass, [] { return enumerate({}); });
    {
        const test::ScriptedClass second(kClass, []() -> CComPtr<IUnknown> { throw _com_error(E_ACCESSDENIED); });
        EXPECT_HR(tryToCreate(), E_ACCESSDENIED);
    }
    EXPECT_OK(tryToCreate());
}

TEST(Apartments, AThreadKeepsItsModelUntilItsLastUninitialize) {
    std::jthread([] {
        EXPECT_OK(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        EXPECT_HR(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        CoUninitialize();
        EXPECT_HR(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        CoUninitialize();
        const Apartment multithreaded;
    }).join();

    CoUninitialize();
    EXPECT_HR(tryToCreate(), CO_E_NOTINITIALIZED);
    EXPECT_OK(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
}

}  // namespace
}  // namespace hxlov
