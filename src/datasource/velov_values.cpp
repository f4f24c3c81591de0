// GetValues of VELOVDataSource.

#include "datasource/lov_cursor.h"
#include "datasource/missing_info_exchange.h"
#include "datasource/velov_data_source.h"
#include "hxlov/results.h"

namespace hxlov {
namespace {

constexpr AttemptTexts kGetValues{
    .comError = u"CVELOVDataSource::GetValues() caught _com_error exception",
    .everyCommFailure = u"CVELOVDataSource::GetValues() caught CORBA_COMM_FAILURE exception",
    .lastCommFailure =
        u"CVELOVDataSource::GetValues() caught CORBA_COMM_FAILURE exception.  "
        u"Java Server fails to start up after 3 attempts.",
    .systemException = u"CVELOVDataSource::GetValues() caught CORBA_SystemException exception",
    .corbaException = u"CVELOVDataSource::GetValues() caught CORBA_Exception exception",
    .anythingElse = u"CVELOVDataSource::GetValues() caught ...",
    .assertsOnAnythingElse = false,
};

constexpr OpeningTexts kInitializeVRAHxlovObject{
    .noServant = u"startJavaServer@initializeVRAHxlovObject:Fail to get CORBA LOV Object",
    .refused = u"initializationEx@initializeVRAHxlovObject:Fail to initialize hxlov servant object",
};

}  // namespace

HRESULT CVELOVDataSource::GetValues(ILOVContext* context, IOHXStrings* names, IOHXCursor** cursor) {
    if (!cursor) {
        kLog.error(u"NULL IOHXCursor pointer@CVELOVDataSource::GetValues");
        return undescribed(E_POINTER);
    }
    *cursor = nullptr;
    // Every attempt runs requestValues from its beginning, so the session is looked up and the
    // answers are sent again each time.
    return m_servant.withAttempts(kGetValues, [&] { return requestValues(context, names, cursor); });
}

// The session is chosen by m_reportInstanceCuid, so that must be set before the call;
// requestValues sees to it. A Refusal leaves as a _com_error with the same code and error
// information.
std::shared_ptr<ServantSession> CVELOVDataSource::initializeVRAHxlovObject() {
    try {
        return m_servant.session(m_enterpriseToken.view(), m_reportInstanceCuid.view(), kInitializeVRAHxlovObject);
    } catch (const Refusal& refusal) {
        // GetValues cannot even begin without a session, and logs that like any other exception.
        throw _com_error(refusal.Error(), refusal.ErrorInfo());
    }
}

HRESULT CVELOVDataSource::requestValues(ILOVContext* context, IOHXStrings* names, IOHXCursor** cursor) {
    const LONG maxRecords = maxRowsetRecords();
    // The CUID may already be there, for instance from the XML form, and then the definition is
    // not read at this point.
    if (m_reportInstanceCuid.empty()) loadDefinition();
    const auto session = initializeVRAHxlovObject();

    // The cursor shares ownership of the session, which it needs for createRowsets and
    // getNextRowset below.
    auto records = make<lovCursor>(session, maxRecords);
    records->getDbSchema(schema(), context, names);
    // Answers must reach the servant before createRowsets, which is where missing logons or
    // parameters are reported.
    sendAnswers(*session, missingInfoHandler());
    // Zero or less sends no limit, so the session keeps whatever limit it had.
    if (maxRecords > 0) session->setMaximumRecords(maxRecords);

    // The first rowset is fetched before the cursor is handed over. If that throws, the caller's
    // cursor is still null.
    const ServantReply reply = records->createRowsets();
    if (reply.result() == 0) {
        records->getNextRowset();
        *cursor = records.Detach();
        return S_OK;
    }

    // The error record describes the outcome, but the result says what is wrong.
    reply.describe(errCodeToHResult(reply.errCode()), u"createRowsets");
    // Two codes are in play: errCode went into the error description above, while result selects
    // the branch here.
    switch (errCodeToHResult(reply.result())) {
        // Asking only records what is needed. The call then ends with kMissingInformation, and a
        // later GetValues passes the answers on through sendAnswers.
        case kServantLogonMissing: askForLogons(*session, missingInfoHandler()); break;
        case kServantParametersMissing: askForParameters(*session, missingInfoHandler()); break;
        default:
            kLog.assertionFailed("FALSE");
            // A failure for want of values means unusable ones. Kept, they would fail every later call too.
            if (reply.errCode() == VRAhxlov::LOVErr_ParamValuesMissing) {
                dropRefusedAnswers(*session, missingInfoHandler());
            }
            // Returned, not thrown, so this does not pass through the exception handling around
            // the attempt.
            return E_UNEXPECTED;
    }
    return kMissingInformation;
}

}  // namespace hxlov
