#include "diagnostics/report_error.h"

#include "hxlov/lov.h"
#include "support/com.h"

namespace hxlov::test {
namespace {

TEST(ReportError, NamesTheModuleAndPutsABlankBetweenFunctionAndMessage) {
    EXPECT_HR(reportError(E_INVALIDARG, u"lovhelper ", u"no such field"), E_INVALIDARG);
    CComPtr<IErrorInfo> info;
    ASSERT_OK(GetErrorInfo(0, info.put()));
    EXPECT_EQ(get(info, &IErrorInfo::GetGUID), CLSID_VELOVDataSource);
    EXPECT_EQ(get(info, &IErrorInfo::GetSource), u"Hxlov.VELOVDataSource");
    EXPECT_EQ(get(info, &IErrorInfo::GetDescription), u"lovhelper  no such field");

    reportError(E_FAIL, u"createRowsets", {});
    EXPECT_EQ(takeErrorDescription(), "createRowsets ");
}

}  // namespace
}  // namespace hxlov::test
