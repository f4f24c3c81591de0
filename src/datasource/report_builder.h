// Builds the small report behind a ReportLOVDataSource: the tables and joins of its query definition, a sorted group
// for each level of its schema, and that level's description fields in the group's header.

#pragma once

#include "hxlov/lov.h"
#include "hxlov/report.h"

namespace hxlov {

class MissingInfoHandler;

/// The finished report; a build that fails throws, and leaves nothing behind. The logons answered so far are written
/// into the definition's tables. One that the database refuses is added to the handler's prompts, and gives
/// kMissingInformation. A `maxRecords` of 0 or less is no limit.
CComPtr<IReportDocument> buildReport(IQueryDefinition* definition, ILOVField* schema, LONG maxRecords,
                                     MissingInfoHandler& handler);

/// The connections of the definition's tables, without those that equal the one before them.
CComPtr<IOHXConnectionInfos> collectConnectionInfos(IQueryDefinition* definition);

}  // namespace hxlov
