// What the servant and its client send each other, and what the repository stores.

#include "payload/payload.h"

#include "com/activation.h"
#include "fuzz/target.h"
#include "hxlov/lov.h"
#include "hxlov/rowsets.h"

namespace hxlov::fuzz {
namespace {

// The fold tries the interfaces in turn; checkClone passes over a null pointer, so an object need
// not have them all.
template <class... Interfaces>
void checkCloneAsAnyOf(IUnknown* object) {
    (checkClone(tryQuery<Interfaces>(object)), ...);
}

/// Reads every record twice: from its batch, and through a cursor as the client does.
void readRecords(IOHXRecordBatchList* batches) {
    const auto cursor = create<IOHXRowsetCursor>(CLSID_RowsetCursor);
    // Holds the records of all batches in order, as the cursor must give them back across the
    // batch boundaries.
    std::vector<CComPtr<IOHXRecord>> records;
    for (const auto& batch : items(batches)) {
        // Each batch is built anew from its records, so the cursor is filled from what AddRecord
        // made and not from the batch that was read.
        const auto rebuilt = create<IOHXRecordBatch>(CLSID_RecordBatch);
        const LONG count = get(batch, &IOHXRecordBatch::get_RecordCount);
        for (LONG index = 0; index < count; ++index) {
            records.push_back(get(batch, &IOHXRecordBatch::get_Record, index));
            throwIfFailed(rebuilt->AddRecord(records.back()));
        }
        throwIfFailed(cursor->AppendRecordBatch(get(rebuilt, &IOHXRecordBatch::GetRecordBatch, 0, 0)));
    }

    // This must succeed without any records too; the loop is then skipped, and the cursor must
    // already be at its end.
    throwIfFailed(cursor->MoveFirst());
    for (const auto& record : records) {
        check(items(get(cursor, &IOHXCursor::get_CurrentRecord)) == items(record), "a record keeps its values");
        // A value may refuse to become text, and the text itself is not looked at. Only running
        // out of memory counts as a finding here.
        for (const CComVariant& value : items(record)) unlessRefused([&] { return changeType(value, VT_BSTR); });
        get(cursor, &IOHXCursor::MoveNext);
    }
    check(get(cursor, &IOHXCursor::get_IsEOF), "the cursor ends with the last record");
}

}  // namespace

bool tryInput(std::string_view input) {
    useComponents({"hxengine", "hxlov"});
    // Only this step may refuse the input. A COM error from a later one leaves tryInput, and run
    // aborts on it.
    const auto object = unlessRefused([&] { return readPayload(input, u"the input"); });
    if (!object) return false;

    if (const auto rowset = tryQuery<IOHXRecordBatches>(*object)) {
        if (const auto batches = get(rowset, &IOHXRecordBatches::get_RecordBatches)) readRecords(batches);
    }
    checkCloneAsAnyOf<IOHXRecordBatches, IOHXGroupPath, IOHXRowsetMetaData, IOHXConnectionInfos, IOHXFields,
                      IQueryDefinition, ILOVField>(*object);

    // The second writing is compared with the first and not with the input, which may spell the
    // same object differently.
    const std::string written = toPayload(*object);
    check(toPayload(readPayload(written, u"our own payload")) == written, "a payload survives another trip");
    return true;
}

}  // namespace hxlov::fuzz
