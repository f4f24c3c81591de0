// The first generation of hxlov operations, which no client calls. Each fails with the result -1.

#pragma once

#include "idl/VRAhxlov.h"

namespace hxlov::servant {

class BatchOperations : public virtual POA_VRAhxlov::hxlov {
public:
    CORBA::Long initialization(const CORBA::WChar* token, const CORBA::WChar* cuid, const CORBA::WChar* servantName,
                               CORBA::Long& session) override;
    CORBA::Long putGroupPaths(CORBA::Long session, const VRAhxlov::SeqXMLGroupPaths& groupPaths) override;
    CORBA::Long getSchema(CORBA::Long session, VRAhxlov::SeqOctet_out database) override;
    CORBA::Long putRowsetMetaData(CORBA::Long session, const VRAhxlov::SeqOctet& metaData) override;
    CORBA::Long putBatchSize(CORBA::Long session, CORBA::Long size) override;
    CORBA::Long getBatchSize(CORBA::Long session, CORBA::Long& size) override;
    CORBA::Long getFirstRecordBatch(CORBA::Long session, VRAhxlov::SeqOctet_out batch) override;
    CORBA::Long getNextRecordBatch(CORBA::Long session, VRAhxlov::SeqOctet_out batch, CORBA::Boolean& more) override;
    CORBA::Long getConnInfosForMissingInfo(CORBA::Long session, VRAhxlov::SeqOctet_out connectionInfos) override;
    CORBA::Long putConnInfosForMissingInfo(CORBA::Long session, const VRAhxlov::SeqOctet& connectionInfos) override;
    CORBA::Long getParametersForMissingInfo(CORBA::Long session, VRAhxlov::SeqOctet_out parameters) override;
    CORBA::Long putParameterValuesForMissingInfo(CORBA::Long session, const VRAhxlov::SeqOctet& parameters) override;
    CORBA::Long termination(CORBA::Long session) override;
};

}  // namespace hxlov::servant
