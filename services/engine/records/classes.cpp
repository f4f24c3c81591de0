/*
 * Pairs the folder's creatable classes with their CLSIDs, one map entry each; a class missing from
 * this list is not offered by recordClasses.
 */
#include "records/classes.h"

#include "records/record_batch.h"
#include "records/rowset_cursor.h"

namespace hxlov::engine {

std::vector<ObjectMapEntry> recordClasses() {
    using model::classEntry;
    return {
        classEntry<Record>(CLSID_Record),
        classEntry<RecordBatch>(CLSID_RecordBatch),
        classEntry<RecordBatchList>(CLSID_RecordBatchList),
        classEntry<RecordBatches>(CLSID_RecordBatches),
        classEntry<RowsetCursor>(CLSID_RowsetCursor),
    };
}

}  // namespace hxlov::engine
