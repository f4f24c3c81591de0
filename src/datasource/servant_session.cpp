/*
 * Wraps the servant's remote operations for one session id. Operations that fetch bytes or send a
 * single argument go through `receive` or `send`, which hand over the error record and throw a
 * negative result as a Refusal. createRowsets numbers each request, and getNextRowset goes to the
 * servant only while its number is the latest and the session has not been terminated. A cursor on
 * another thread may still share the session when `terminate` runs, so the flag that stops its
 * fetches is atomic.
 */
#include "datasource/servant_session.h"

#include "diagnostics/report_error.h"
#include "orb/threads.h"
#include "orb/wide_string.h"

namespace hxlov {
namespace {

using Servant = VRAhxlov::_objref_hxlov;
using VRAhxlov::ErrorInfo_out;
using VRAhxlov::SeqOctet;

// Its failure is E_FAIL whatever the servant's code, and `check` logs nothing for it, as there is
// no logText.
constexpr FailureReport kGetDbSchema{.function = u"getDbSchema ", .mapsErrCode = false};
constexpr FailureReport kGetConnectionInfos{u"getConnectionInfosForMissingInfo ",
                                            u"NULL getConnectionInfosForMissingInfo@CVELOVDataSource::GetValues"};
constexpr FailureReport kPutConnectionInfos{u"putConnectionInfosForMissingInfo ",
                                            u"NULL putConnectionInfosForMissingInfo@CVELOVDataSource::GetValues"};
constexpr FailureReport kGetParams{u"getParamsForMissingInfo ", u"getParamsForMissingInfo@CVELOVDataSource::GetValues"};
constexpr FailureReport kPutParamValues{u"putParamValuesForMissingInfo ",
                                        u"putParamValuesForMissingInfo@CVELOVDataSource::GetValues"};
constexpr FailureReport kSetMaximumRecords{u"setMaximumRecords ", u"setMaximumRecords@CVELOVDataSource::GetValues"};
constexpr FailureReport kTermination{u"terminationEx "};

[[noreturn]] void refuseFetch(const FailureReport& report, std::u16string_view reason) {
    throwReported(E_UNEXPECTED, report.function, reason);
}

}  // namespace

Payload ServantSession::receive(GetOperation operation, const FailureReport& report) const {
    VRAhxlov::SeqOctet_var bytes;
    ServantReply([&](ErrorInfo_out error) {
        // The operator is called by name because ->* does not go through an overloaded operator->.
        return (m_servant.operator->()->*operation)(m_sessionId, bytes.out(), error);
    }).check(report);
    // _retn hands the buffer over to the Payload, which then deletes it. If `check` throws,
    // `bytes` still owns the buffer and frees it.
    return Payload(bytes._retn());
}

void ServantSession::send(auto operation, const auto& argument, const FailureReport& report) const {
    ServantReply([&](ErrorInfo_out error) {
        return (m_servant.operator->()->*operation)(m_sessionId, argument, error);
    }).check(report);
}

ServantSession::ServantSession(ServantReference servant, std::u16string_view token,
                               std::u16string_view reportInstanceCuid, std::u16string_view logText)
    : m_servant(std::move(servant)) {
    // The servant writes the new id straight to m_sessionId. A refusal throws out of the
    // constructor, so no object exists for a session that was not opened.
    ServantReply([&](ErrorInfo_out error) {
        return m_servant->initializationEx(orb::toWide(token).c_str(), orb::toWide(reportInstanceCuid).c_str(),
                                           orb::toWide(kServantName).c_str(), m_sessionId, error);
    }).check({u"initializationEx ", logText});
}

bool ServantSession::isOnPresentServer() const { return currentServant().server() == m_servant.server(); }

Payload ServantSession::getDbSchema() const { return receive(&Servant::getDbSchema, kGetDbSchema); }

Payload ServantSession::getConnectionInfosForMissingInfo() const {
    return receive(&Servant::getConnectionInfosForMissingInfo, kGetConnectionInfos);
}

void ServantSession::putConnectionInfosForMissingInfo(const SeqOctet& connectionInfos) const {
    send(&Servant::putConnectionInfosForMissingInfo, connectionInfos, kPutConnectionInfos);
}

Payload ServantSession::getParamsForMissingInfo() const {
    return receive(&Servant::getParamsForMissingInfo, kGetParams);
}

void ServantSession::putParamValuesForMissingInfo(const SeqOctet& parameters) const {
    send(&Servant::putParamValuesForMissingInfo, parameters, kPutParamValues);
}

void ServantSession::setMaximumRecords(CORBA::Long maximum) const {
    send(&Servant::setMaximumRecords, maximum, kSetMaximumRecords);
}

ServantReply ServantSession::createRowsets(const VRAhxlov::SeqXMLGroupPaths& groupPaths, const SeqOctet& metaData,
                                           RequestId& request) {
    // Waits for a fetch that is under way, so that its rows still belong to the request it asked
    // for.
    const std::lock_guard lock(m_requestMutex);
    // Counted before the call, so that cursors of the previous request are cut off even if the
    // call throws. The first request gets 1, which leaves 0 for RequestId::None.
    request = RequestId{++m_requestCount};
    // The call is made while the reply is being constructed, and so before the lock is released.
    // The reply goes back without a check.
    return ServantReply(
        [&](ErrorInfo_out error) { return m_servant->createRowsets(m_sessionId, groupPaths, metaData, error); });
}

Rowset ServantSession::getNextRowset(RequestId request, const FailureReport& report) {
    const std::lock_guard lock(m_requestMutex);
    if (m_terminated) refuseFetch(report, u"The cursor's data source has been released");
    // After two requests the count is 2, so a cursor that holds 1 is refused. The remote call
    // carries only the session id, and the servant could not tell the two cursors apart.
    if (request != RequestId{m_requestCount}) refuseFetch(report, u"A later request has replaced the cursor's rows");
    // A server that has been replaced counts as gone, even if it would still answer.
    if (!isOnPresentServer()) throw CORBA::OBJECT_NOT_EXIST();

    VRAhxlov::SeqOctet_var bytes;
    CORBA::Boolean more = false;
    ServantReply([&](ErrorInfo_out error) {
        return m_servant->getNextRowset(m_sessionId, bytes.out(), more, error);
    }).check(report);
    return {Payload(bytes._retn()), more};
}

void ServantSession::terminate() {
    // Set before anything that can return or throw, so that later fetches are refused even if the
    // server has gone or terminationEx fails. m_requestMutex is not taken, so this does not wait
    // for a fetch that is under way.
    m_terminated = true;
    if (!isOnPresentServer()) return;
    // Has to live until the call below has returned, since it limits how long that call may wait.
    const orb::CallTimeout timeout(kControlCallTimeout);
    ServantReply([&](ErrorInfo_out error) { return m_servant->terminationEx(m_sessionId, error); }).check(kTermination);
}

}  // namespace hxlov
