#include <thread>

#include "dom_fixture.h"
#include "specimen/specimen.h"

namespace hxlov {
namespace {

using Documents = test::DomTest;

// The choice lasts for the process, so no other test makes an apartment-threaded document.
TEST_F(Documents, AnApartmentKeepsTheFirstClassThatWorked) {
    std::jthread([] {
        const Apartment apartment(COINIT_APARTMENTTHREADED);
        const auto failing = [](HRESULT hr) { return [hr]() -> CComPtr<IUnknown> { throw _com_error(hr); }; };
        const auto describing = [](HRESULT hr, std::u16string_view text) {
            return [=]() -> CComPtr<IUnknown> { throwError(hr, text, u"Test.Loader"); };
        };
        const auto attempt = [] { return comMethod([] { CreateDomDocument(); }); };
        {
            const test::ScriptedClass newest(CLSID_DOMDocument40, describing(REGDB_E_CLASSNOTREG, u"Not this one."));
            {
                const test::ScriptedClass middle(CLSID_DOMDocument30, failing(REGDB_E_CLASSNOTREG));
                const test::ScriptedClass oldest(CLSID_DOMDocument26,
                                                 describing(E_ACCESSDENIED, u"The file oldest.so cannot be loaded."));
                setComErrorInfo(E_FAIL, GUID_NULL, u"stale", u"stale");
                EXPECT_HR(attempt(), E_ACCESSDENIED);
                EXPECT_EQ(test::takeErrorDescription(), "The file oldest.so cannot be loaded.");
            }
            {
                const auto noDocument = [] { return CComPtr<IUnknown>(make<test::Specimen>()->unknown()); };
                const test::ScriptedClass middle(CLSID_DOMDocument30, noDocument);
                const test::ScriptedClass oldest(CLSID_DOMDocument26, noDocument);
                setComErrorInfo(E_FAIL, GUID_NULL, u"stale", u"stale");
                EXPECT_HR(attempt(), E_NOINTERFACE);
                EXPECT_EQ(test::takeErrorDescription(), "");
            }
            // The newest class made way, and left nothing on the thread.
            EXPECT_OK(attempt());
            EXPECT_EQ(test::takeErrorDescription(), "");
        }
        const test::ScriptedClass chosen(CLSID_DOMDocument30, failing(E_UNEXPECTED));
        EXPECT_HR(attempt(), E_UNEXPECTED);
    });
}

TEST_F(Documents, AThreadWithoutComIsLeftWithout) {
    std::jthread([] {
        EXPECT_OK(comMethod([] { CreateDomDocument(); }));
        EXPECT_OK(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        CoUninitialize();
    });
}

TEST_F(Documents, AParseErrorTellsItsLineAndColumn) {
    try {
        parse(u"<a>\n  <b =/></a>");
        ADD_FAILURE();
    } catch (const _com_error& error) {
        EXPECT_HR(error.Error(), kMalformedXml);
        EXPECT_EQ(toUtf8(error.Description()), " (2, 6): attribute name expected");
        EXPECT_EQ(get(error.ErrorInfo(), &IErrorInfo::GetSource), u"msxmldom");
    }
    EXPECT_HR(comMethod([] { ThrowParseError(CreateDomDocument()); }), E_FAIL);
    EXPECT_EQ(test::takeErrorDescription(), "");
}

}  // namespace
}  // namespace hxlov
