#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

#include "support/com.h"
#include "support/world.h"
#include "win32/registry.h"

namespace hxlov {
namespace {

using test::takeErrorDescription;

TEST(ComMethod, PassesOnTheInnermostDescription) {
    const auto inner = [] { return setComErrorInfo(E_FAIL, GUID_NULL, u"source", u"the disk is on fire"); };
    EXPECT_HR(comMethod([&] { throwIfFailed(inner()); }), E_FAIL);
    EXPECT_EQ(takeErrorDescription(), "the disk is on fire");
    EXPECT_HR(comMethod([] { return throwIfFailed(S_FALSE); }), S_FALSE);
}

TEST(ComMethod, EndsEveryExceptionAndLeavesNoStaleDescription) {
    const std::pair<void (*)(), HRESULT> cases[] = {
        {[] { throw _com_error(E_INVALIDARG); }, E_INVALIDARG},
        {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {[] { throw std::out_of_range("index"); }, E_UNEXPECTED},
        {[] { throw 1; }, E_UNEXPECTED},
    };
    for (const auto& [body, expected] : cases) {
        setComErrorInfo(E_FAIL, GUID_NULL, u"source", u"stale");
        EXPECT_HR(comMethod(body), expected);
        EXPECT_EQ(takeErrorDescription(), "");
    }
}

TEST(ErrorInformation, BelongsToItsThread) {
    setComErrorInfo(E_FAIL, GUID_NULL, u"source", u"mine");
    std::jthread([] {
        EXPECT_EQ(takeErrorDescription(), "");
        setComErrorInfo(E_FAIL, GUID_NULL, u"source", u"left behind");
    }).join();
    EXPECT_EQ(takeErrorDescription(), "mine");
}

TEST(ErrorMessage, AClassNotRegisteredNamesTheFolderThatWasSearched) {
    const auto message = [] { return toUtf8(_com_error(REGDB_E_CLASSNOTREG).ErrorMessage()); };
    const std::string home = test::makeFolder();
    {
        const test::ScopedVariable variable("HXLOV_HOME", home);
        EXPECT_THAT(message(), testing::HasSubstr("the home that HXLOV_HOME names, " + home + " (0x80040154)"));
    }
    const test::ScopedVariable variable("HXLOV_HOME", std::nullopt);
    const std::string file = registryFileOf(HKEY_CLASSES_ROOT);
    const std::string folder = file.substr(0, file.rfind('/'));
    EXPECT_FALSE(folder.empty());
    EXPECT_THAT(message(), testing::HasSubstr(" in " + folder + ", the registry's folder while HXLOV_HOME is unset"));
}

}  // namespace
}  // namespace hxlov
