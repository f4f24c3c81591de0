// The engine's report for a stored list: the same tables, joins and groups as a ReportLOVDataSource gives it.

#pragma once

#include "hxlov/report.h"
#include "servant/stored_list.h"

namespace hxlov::servant {

/// Logs on to the database. When that is refused it throws kLogonFailed, and `refused` is the table at fault.
CComPtr<IReportDocument> buildReport(const StoredList& list, CComPtr<IOHXTable>& refused);

}  // namespace hxlov::servant
