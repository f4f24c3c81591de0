#include <gmock/gmock.h>

#include <functional>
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

struct IAnswerer : Extends<IUnknown, "DB369000-C9AB-4B7B-AA61-C468AC14AE0A"_guid> {
    virtual HRESULT Answer(HRESULT result, LPCOLESTR description) = 0;
    virtual HRESULT get_Answer(HRESULT result, LPCOLESTR description, LONG* answer) = 0;
};

/// Gives the result it is told to, and leaves the description it is told to on the thread, if any.
class Answerer final : public ComObject<IAnswerer> {
public:
    HRESULT Answer(HRESULT result, LPCOLESTR description) override {
        return description ? setComErrorInfo(result, GUID_NULL, u"answerer", description) : result;
    }
    HRESULT get_Answer(HRESULT result, LPCOLESTR description, LONG* answer) override {
        *answer = 1;
        return Answer(result, description);
    }
};

TEST(OutsideCall, FailsWithOnlyWhatTheCallLeftAndOtherwiseKeepsTheEarlierDescription) {
    const auto answerer = make<Answerer>();
    const auto declined = [](HRESULT) { return false; };
    const struct {
        const char* operation;
        std::function<void()> run;
        HRESULT expected;
        const char* description;  ///< What the thread holds afterwards.
    } cases[] = {
        {"outside get, success that says something",
         [&] { get(outside(answerer), &IAnswerer::get_Answer, S_FALSE, u"chatter"); }, S_OK, "earlier"},
        {"outside get, silent failure",
         [&] { get(outside(answerer), &IAnswerer::get_Answer, E_ACCESSDENIED, nullptr); }, E_ACCESSDENIED, ""},
        {"outside get, described failure",
         [&] { get(outside(answerer), &IAnswerer::get_Answer, E_ACCESSDENIED, u"refused"); }, E_ACCESSDENIED,
         "refused"},
        {"outside call, success that says something",
         [&] { call(outside(answerer), &IAnswerer::Answer, S_OK, u"chatter"); }, S_OK, "earlier"},
        {"outside call, silent failure", [&] { call(outside(answerer), &IAnswerer::Answer, E_NOTIMPL, nullptr); },
         E_NOTIMPL, ""},
        {"declined failure",
         [&] { callOutside([&] { return answerer->Answer(E_ACCESSDENIED, u"declined"); }, declined); }, S_OK,
         "earlier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        setComErrorInfo(E_FAIL, GUID_NULL, u"source", u"earlier");
        EXPECT_HR(comMethod(c.run), c.expected);
        EXPECT_EQ(takeErrorDescription(), c.description);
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
