// The hxlov operations that serve lists. The ORB calls them on many threads at once.
//
// They reach the repository and the report engine through COM, so the process must be in the multithreaded apartment.

#pragma once

#include "idl/VRAhxlov.h"
#include "servant/session_table.h"

namespace hxlov::servant {

class ListOperations : public virtual POA_VRAhxlov::hxlov {
public:
    CORBA::Long initializationEx(const CORBA::WChar* token, const CORBA::WChar* cuid, const CORBA::WChar* servantName,
                                 CORBA::Long& id, VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long getDbSchema(CORBA::Long id, VRAhxlov::SeqOctet_out database, VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long createRowsets(CORBA::Long id, const VRAhxlov::SeqXMLGroupPaths& groupPaths,
                              const VRAhxlov::SeqOctet& metaData, VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long setMaximumRecords(CORBA::Long id, CORBA::Long maximum, VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long getNextRowset(CORBA::Long id, VRAhxlov::SeqOctet_out rowset, CORBA::Boolean& more,
                              VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long getConnectionInfosForMissingInfo(CORBA::Long id, VRAhxlov::SeqOctet_out connectionInfos,
                                                 VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long putConnectionInfosForMissingInfo(CORBA::Long id, const VRAhxlov::SeqOctet& connectionInfos,
                                                 VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long getParamsForMissingInfo(CORBA::Long id, VRAhxlov::SeqOctet_out parameters,
                                        VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long putParamValuesForMissingInfo(CORBA::Long id, const VRAhxlov::SeqOctet& parameters,
                                             VRAhxlov::ErrorInfo_out error) override;
    CORBA::Long terminationEx(CORBA::Long id, VRAhxlov::ErrorInfo_out error) override;

private:
    SessionTable m_sessions;
};

}  // namespace hxlov::servant
