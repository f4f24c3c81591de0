/*
 * Turns the serialized bytes of one rowset into its list of record batches, and appends those
 * batches to an engine cursor in the order of the list.
 */
#include "datasource/rowset_payload.h"

#include "datasource/payload.h"

namespace hxlov {

CComPtr<IOHXRecordBatchList> getIOHXRecordBatches(const VRAhxlov::SeqOctet* bytes, const LogSource& log,
                                                  std::u16string_view notARowset) {
    const auto rowset = tryQuery<IOHXRecordBatches>(deSerialize(bytes));
    if (!rowset) log.fail(E_POINTER, notARowset);
    return get(rowset, &IOHXRecordBatches::get_RecordBatches);
}

void appendRecordBatches(IOHXRecordBatchList* batches, IOHXRowsetCursor* cursor) {
    for (const auto& item : items(batches)) {
        const auto batch = get(item, &IOHXRecordBatch::GetRecordBatch, 0, 0);
        // A null batch without a failure code is reported as a lack of memory; the batches before
        // it have been appended by then.
        if (!batch) throw _com_error(E_OUTOFMEMORY);
        throwIfFailed(cursor->AppendRecordBatch(batch));
    }
}

}  // namespace hxlov
