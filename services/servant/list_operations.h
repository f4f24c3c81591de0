// The hxlov operations that serve lists. The ORB calls them on many threads at once.

#pragma once

#include "idl/VRAhxlov.h"

namespace hxlov::servant {

class ListOperations : public virtual POA_VRAhxlov::hxlov {
public:
    CORBA::Long initializationEx(const CORBA::WChar* token, const CORBA::WChar* cuid, const CORBA::WChar* servantName,
                                 CORBA::Long& session, VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long getDbSchema(CORBA::Long session, VRAhxlov::SeqOctet_out database,
                            VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long createRowsets(CORBA::Long session, const VRAhxlov::SeqXMLGroupPaths& groupPaths,
                              const VRAhxlov::SeqOctet& metaData, VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long setMaximumRecords(CORBA::Long session, CORBA::Long maximum, VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long getNextRowset(CORBA::Long session, VRAhxlov::SeqOctet_out rowset, CORBA::Boolean& more,
                              VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long getConnectionInfosForMissingInfo(CORBA::Long session, VRAhxlov::SeqOctet_out connectionInfos,
                                                 VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long putConnectionInfosForMissingInfo(CORBA::Long session, const VRAhxlov::SeqOctet& connectionInfos,
                                                 VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long getParamsForMissingInfo(CORBA::Long session, VRAhxlov::SeqOctet_out parameters,
                                        VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long putParamValuesForMissingInfo(CORBA::Long session, const VRAhxlov::SeqOctet& parameters,
                                             VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long terminationEx(CORBA::Long session, VRAhxlov::ErrorInfo_out error) override;
};

}  // namespace hxlov::servant
