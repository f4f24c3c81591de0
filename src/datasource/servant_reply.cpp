/*
 * Turns the servant's answer to an operation into a COM failure. A result of 0 or more passes; for
 * a negative one, `check` chooses an HRESULT, puts the servant's message on the thread as error
 * information and throws a Refusal. A system exception of the ORB is reported separately, with the
 * exception's own reason.
 */
#include "datasource/servant_reply.h"

#include "diagnostics/log_source.h"
#include "diagnostics/report_error.h"
#include "hxlov/results.h"
#include "orb/failure.h"
#include "orb/wide_string.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"VELOVDataSource"};

constexpr CORBA::Long kGeneralFailure = -1;

}  // namespace

HRESULT errCodeToHResult(CORBA::Long errCode) noexcept {
    switch (errCode) {
        case VRAhxlov::LOVErr_LogonInfoMissing: return kServantLogonMissing;
        case VRAhxlov::LOVErr_ParamValuesMissing: return kServantParametersMissing;
        case kGeneralFailure: return E_FAIL;
        default: kLog.assertionFailed("0"); return E_UNEXPECTED;
    }
}

void ServantReply::check(const FailureReport& report) const {
    if (m_result >= 0) return;
    if (!report.logText.empty()) kLog.error(report.logText);
    // The result tells only that the operation failed; the reason is in the error record. A code
    // of -1 gives E_FAIL either way, while an unknown code gives E_UNEXPECTED only if the report
    // maps codes.
    const HRESULT hr = report.mapsErrCode ? errCodeToHResult(m_error->errCode) : E_FAIL;
    asRefusal([&] { throwWithErrorInfo(describe(hr, report.function)); });
}

HRESULT ServantReply::describe(HRESULT hr, std::u16string_view function) const {
    return reportError(hr, function, orb::fromWide(m_error->errmsg));
}

HRESULT reportSystemException() noexcept {
    return comMethod([] { return reportError(E_FAIL, u"CORBA_SystemException ", orb::currentFailureReason()); });
}

}  // namespace hxlov
