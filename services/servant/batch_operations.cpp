#include "servant/batch_operations.h"

#include "servant/blank_results.h"

namespace hxlov::servant {
namespace {

using namespace VRAhxlov;

CORBA::Long notImplemented(auto&... results) {
    (makeBlank(results), ...);
    return -1;
}

}  // namespace

CORBA::Long BatchOperations::initialization(const CORBA::WChar*, const CORBA::WChar*, const CORBA::WChar*,
                                            CORBA::Long& session) {
    return notImplemented(session);
}

CORBA::Long BatchOperations::putGroupPaths(CORBA::Long, const SeqXMLGroupPaths&) { return notImplemented(); }

CORBA::Long BatchOperations::getSchema(CORBA::Long, SeqOctet_out database) { return notImplemented(database); }

CORBA::Long BatchOperations::putRowsetMetaData(CORBA::Long, const SeqOctet&) { return notImplemented(); }

CORBA::Long BatchOperations::putBatchSize(CORBA::Long, CORBA::Long) { return notImplemented(); }

CORBA::Long BatchOperations::getBatchSize(CORBA::Long, CORBA::Long& size) { return notImplemented(size); }

CORBA::Long BatchOperations::getFirstRecordBatch(CORBA::Long, SeqOctet_out batch) { return notImplemented(batch); }

CORBA::Long BatchOperations::getNextRecordBatch(CORBA::Long, SeqOctet_out batch, CORBA::Boolean& more) {
    return notImplemented(batch, more);
}

CORBA::Long BatchOperations::getConnInfosForMissingInfo(CORBA::Long, SeqOctet_out connectionInfos) {
    return notImplemented(connectionInfos);
}

CORBA::Long BatchOperations::putConnInfosForMissingInfo(CORBA::Long, const SeqOctet&) { return notImplemented(); }

CORBA::Long BatchOperations::getParametersForMissingInfo(CORBA::Long, SeqOctet_out parameters) {
    return notImplemented(parameters);
}

CORBA::Long BatchOperations::putParameterValuesForMissingInfo(CORBA::Long, const SeqOctet&) { return notImplemented(); }

CORBA::Long BatchOperations::termination(CORBA::Long) { return notImplemented(); }

}  // namespace hxlov::servant
