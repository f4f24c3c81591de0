#include <stdexcept>
#include <thread>

#include "support/com.h"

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

}  // namespace
}  // namespace hxlov
