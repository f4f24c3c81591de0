#include "servant/list_operations.h"

#include "servant/blank_results.h"

namespace hxlov::servant {
namespace {

using namespace VRAhxlov;

void answer(auto& result) { makeBlank(result); }

void answer(ErrorInfo_out& error) {
    makeBlank(error);
    error->errCode = -1;
    error->errmsg = L"Not implemented";
}

CORBA::Long notImplemented(auto&... results) {
    (answer(results), ...);
    return -1;
}

}  // namespace

CORBA::Long ListOperations::initializationEx(const CORBA::WChar*, const CORBA::WChar*, const CORBA::WChar*,
                                             CORBA::Long& session, ErrorInfo_out error) {
    return notImplemented(session, error);
}

CORBA::Long ListOperations::getDbSchema(CORBA::Long, SeqOctet_out database, ErrorInfo_out error) {
    return notImplemented(database, error);
}

CORBA::Long ListOperations::createRowsets(CORBA::Long, const SeqXMLGroupPaths&, const SeqOctet&, ErrorInfo_out error) {
    return notImplemented(error);
}

CORBA::Long ListOperations::setMaximumRecords(CORBA::Long, CORBA::Long, ErrorInfo_out error) {
    return notImplemented(error);
}

CORBA::Long ListOperations::getNextRowset(CORBA::Long, SeqOctet_out rowset, CORBA::Boolean& more, ErrorInfo_out error) {
    return notImplemented(rowset, more, error);
}

CORBA::Long ListOperations::getConnectionInfosForMissingInfo(CORBA::Long, SeqOctet_out connectionInfos,
                                                             ErrorInfo_out error) {
    return notImplemented(connectionInfos, error);
}

CORBA::Long ListOperations::putConnectionInfosForMissingInfo(CORBA::Long, const SeqOctet&, ErrorInfo_out error) {
    return notImplemented(error);
}

CORBA::Long ListOperations::getParamsForMissingInfo(CORBA::Long, SeqOctet_out parameters, ErrorInfo_out error) {
    return notImplemented(parameters, error);
}

CORBA::Long ListOperations::putParamValuesForMissingInfo(CORBA::Long, const SeqOctet&, ErrorInfo_out error) {
    return notImplemented(error);
}

CORBA::Long ListOperations::terminationEx(CORBA::Long, ErrorInfo_out error) { return notImplemented(error); }

}  // namespace hxlov::servant
