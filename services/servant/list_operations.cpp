#include "servant/list_operations.h"

#include "com/error.h"
#include "hxlov/results.h"
#include "orb/orb.h"
#include "orb/wide_string.h"
#include "servant/blank_results.h"

namespace hxlov::servant {
namespace {

using namespace VRAhxlov;

constexpr CORBA::Long kSuccess = 0;
constexpr CORBA::Long kFailure = -1;

/// Leaves room for the rest of a reply.
constexpr std::size_t kMaxPayloadBytes = orb::kMaxMessageBytes - 4096;

CORBA::Long errorCodeOf(HRESULT hr) {
    switch (hr) {
        case kLogonFailed: return LOVErr_LogonInfoMissing;
        case kParameterValuesMissing:
        case kServantParametersMissing: return LOVErr_ParamValuesMissing;
        default: return kFailure;
    }
}

/// Runs the body of an operation, and turns what it throws into the error record.
HRESULT run(ErrorInfo_out& error, auto body) {
    makeBlank(error);
    try {
        return throwIfFailed(comMethod(body));
    } catch (const _com_error& failure) {
        error->errCode = errorCodeOf(failure.Error());
        error->errmsg = orb::toWide(failure.text()).c_str();
        return failure.Error();
    }
}

CORBA::Long operation(ErrorInfo_out& error, auto body) { return SUCCEEDED(run(error, body)) ? kSuccess : kFailure; }

std::string_view bytesOf(const SeqOctet& octets) {
    if (octets.length() == 0) return {};
    return {reinterpret_cast<const char*>(&octets[0]), octets.length()};
}

/// An operation that replies with the payload that `body` gives.
CORBA::Long operation(SeqOctet_out& payload, ErrorInfo_out& error, auto body) {
    makeBlank(payload);
    return operation(error, [&] {
        const std::string bytes = body();
        if (bytes.size() > kMaxPayloadBytes) throwError(E_FAIL, u"The reply is too large to be sent");
        payload->length(static_cast<CORBA::ULong>(bytes.size()));
        bytes.copy(reinterpret_cast<char*>(payload->get_buffer()), bytes.size());
    });
}

}  // namespace

CORBA::Long ListOperations::initializationEx(const CORBA::WChar* token, const CORBA::WChar* cuid, const CORBA::WChar*,
                                             CORBA::Long& id, ErrorInfo_out error) {
    makeBlank(id);
    return operation(error, [&] { id = m_sessions.open(loadList(orb::fromWide(token), orb::fromWide(cuid))); });
}

CORBA::Long ListOperations::getDbSchema(CORBA::Long id, SeqOctet_out database, ErrorInfo_out error) {
    return operation(database, error, [&] { return m_sessions.with(id, &Session::database); });
}

CORBA::Long ListOperations::createRowsets(CORBA::Long id, const SeqXMLGroupPaths& groupPaths, const SeqOctet& metaData,
                                          ErrorInfo_out error) {
    const HRESULT hr = run(error, [&] {
        std::vector<std::string_view> paths;
        for (CORBA::ULong i = 0; i < groupPaths.length(); ++i) paths.push_back(bytesOf(groupPaths[i]));
        m_sessions.with(id, &Session::createRowsets, paths, bytesOf(metaData));
    });
    // Only here is the code itself the result. Refused values are a failure, though, and not yet a question.
    return hr == kServantParametersMissing ? kFailure : error->errCode;
}

CORBA::Long ListOperations::setMaximumRecords(CORBA::Long id, CORBA::Long maximum, ErrorInfo_out error) {
    return operation(error, [&] { m_sessions.with(id, &Session::setMaximumRecords, maximum); });
}

CORBA::Long ListOperations::getNextRowset(CORBA::Long id, SeqOctet_out rowset, CORBA::Boolean& more,
                                          ErrorInfo_out error) {
    makeBlank(more);
    return operation(rowset, error, [&] {
        Rowset next = m_sessions.with(id, &Session::nextRowset);
        more = next.more;
        return std::move(next.payload);
    });
}

CORBA::Long ListOperations::getConnectionInfosForMissingInfo(CORBA::Long id, SeqOctet_out connectionInfos,
                                                             ErrorInfo_out error) {
    return operation(connectionInfos, error, [&] { return m_sessions.with(id, &Session::logons); });
}

CORBA::Long ListOperations::putConnectionInfosForMissingInfo(CORBA::Long id, const SeqOctet& connectionInfos,
                                                             ErrorInfo_out error) {
    return operation(error, [&] { m_sessions.with(id, &Session::answerLogons, bytesOf(connectionInfos)); });
}

CORBA::Long ListOperations::getParamsForMissingInfo(CORBA::Long id, SeqOctet_out parameters, ErrorInfo_out error) {
    return operation(parameters, error, [&] { return m_sessions.with(id, &Session::parameters); });
}

CORBA::Long ListOperations::putParamValuesForMissingInfo(CORBA::Long id, const SeqOctet& parameters,
                                                         ErrorInfo_out error) {
    return operation(error, [&] { m_sessions.with(id, &Session::answerParameters, bytesOf(parameters)); });
}

CORBA::Long ListOperations::terminationEx(CORBA::Long id, ErrorInfo_out error) {
    return operation(error, [&] { m_sessions.close(id); });
}

}  // namespace hxlov::servant
