/*
 * Joins the batches into one sequence of records numbered from 1. Appending notes where each batch
 * starts, moving changes only m_number, and get_CurrentRecord finds the batch for that number.
 * Position 0 lies before the first record and m_count + 1 past the last.
 */
#include "records/rowset_cursor.h"

#include "records/record_batch.h"

namespace hxlov::engine {

HRESULT RowsetCursor::AppendRecordBatch(IOHXRecordBatch* batch) {
    return comMethod([&] {
        auto records = RecordBatch::recordsOf(batch);
        const auto added = static_cast<LONG>(records->size());
        if (added == 0) return;
        // Keeps m_count below the largest LONG, because MoveNext may go to m_count + 1.
        if (added >= std::numeric_limits<LONG>::max() - m_count) throw _com_error(DISP_E_OVERFLOW);
        m_batches.push_back({m_count + 1, std::move(records)});
        m_count += added;
    });
}

HRESULT RowsetCursor::Clear() {
    m_batches.clear();
    m_handedOut = {};
    m_count = 0;
    return moveTo(0);
}

Record& RowsetCursor::spareRecord() {
    for (const CComPtr<Record>& record : m_handedOut) {
        // Only the cursor still holds this one, so pointing it elsewhere changes nothing for a
        // client.
        if (record && record->isUnshared()) return *record;
    }
    // The record in slot 1 is dropped and lives on only with its client; the one in slot 0 takes
    // its place.
    std::swap(m_handedOut[0], m_handedOut[1]);
    return *(m_handedOut[0] = make<Record>());
}

HRESULT RowsetCursor::get_CurrentRecord(IOHXRecord** record) {
    return comMethod(record, [&] {
        if (!isRecord(m_number)) throwError(DISP_E_BADINDEX, u"The cursor is not on a record.");
        // With batches starting at 1 and 4, number 3 finds the one at 4 and steps back to the one
        // at 1, index 2.
        const Batch& batch = *std::prev(std::ranges::upper_bound(m_batches, m_number, {}, &Batch::firstNumber));
        Record& current = spareRecord();
        current.values().pointAt(batch.records, m_number - batch.firstNumber);
        return &current;
    });
}

HRESULT RowsetCursor::MoveNext(VARIANT_BOOL* moreRecords) {
    return comMethod(moreRecords, [&] {
        if (m_count > 0 && m_number <= m_count) ++m_number;
        return toVariantBool(isRecord(m_number));
    });
}

HRESULT RowsetCursor::MovePrevious(VARIANT_BOOL* moreRecords) {
    return comMethod(moreRecords, [&] {
        if (m_number <= 1) return VARIANT_FALSE;
        --m_number;
        return VARIANT_TRUE;
    });
}

}  // namespace hxlov::engine
