// One session on the servant, shared by the data source that opened it and by that data source's cursors.
//
// A session speaks only to the server that opened it, so its id never reaches another. The servant keeps the rows of
// one request for it, the latest, and only the holder of that request's id can fetch them.
//
// The data source and each cursor may be on a thread of its own. A failed operation is thrown as a Refusal; the
// ORB's exceptions pass through.

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "datasource/servant_reply.h"
#include "javaserver/servant_connection.h"

namespace hxlov {

/// Bytes that came from the servant, still in the buffer into which the ORB read them.
using Payload = std::unique_ptr<const VRAhxlov::SeqOctet>;

/// Tells one createRowsets of a session from the next.
enum class RequestId : std::uint64_t { None = 0 };

struct Rowset {
    Payload bytes;
    bool more = false;
};

class ServantSession {
public:
    /// Opens the session. `logText` is logged when the servant refuses.
    ServantSession(ServantReference servant, std::u16string_view token, std::u16string_view reportInstanceCuid,
                   std::u16string_view logText);

    /// False once the server has been stopped, or another has taken its place.
    bool isOnPresentServer() const;

    Payload getDbSchema() const;
    Payload getConnectionInfosForMissingInfo() const;
    void putConnectionInfosForMissingInfo(const VRAhxlov::SeqOctet& connectionInfos) const;
    Payload getParamsForMissingInfo() const;
    void putParamValuesForMissingInfo(const VRAhxlov::SeqOctet& parameters) const;
    void setMaximumRecords(CORBA::Long maximum) const;

    /// Ends the previous request, however this one turns out, and writes the new one's id to `request`. What the
    /// result means is up to the caller.
    ServantReply createRowsets(const VRAhxlov::SeqXMLGroupPaths& groupPaths, const VRAhxlov::SeqOctet& metaData,
                               RequestId& request);

    /// E_UNEXPECTED when the request has been ended, by a later one or by `terminate`.
    Rowset getNextRowset(RequestId request, const FailureReport& report);

    /// Ends the last request, and the session too if its server is still there. Waits a few seconds at most.
    void terminate();

private:
    using GetOperation = CORBA::Long (VRAhxlov::_objref_hxlov::*)(CORBA::Long, VRAhxlov::SeqOctet_out,
                                                                  VRAhxlov::ErrorInfo_out);

    Payload receive(GetOperation operation, const FailureReport& report) const;
    void send(auto operation, const auto& argument, const FailureReport& report) const;

    const ServantReference m_servant;
    CORBA::Long m_sessionId = 0;
    std::atomic<bool> m_terminated = false;

    /// Held during createRowsets and getNextRowset, so that no fetch can slip in behind a new request.
    std::mutex m_requestMutex;
    std::uint64_t m_requestCount = 0;
};

}  // namespace hxlov
