// From the bytes of one rowset to records in an engine cursor. Any thread may call these; failures are thrown.

#pragma once

#include "com/ptr.h"
#include "diagnostics/log_source.h"
#include "hxlov/rowsets.h"
#include "idl/VRAhxlov.h"

namespace hxlov {

/// The rowset's list of batches; null when it has none. When the bytes hold something other than a rowset,
/// `notARowset` goes to `log`, and the failure is E_POINTER.
CComPtr<IOHXRecordBatchList> getIOHXRecordBatches(const VRAhxlov::SeqOctet* bytes, const LogSource& log,
                                                  std::u16string_view notARowset);

void appendRecordBatches(IOHXRecordBatchList* batches, IOHXRowsetCursor* cursor);

}  // namespace hxlov
