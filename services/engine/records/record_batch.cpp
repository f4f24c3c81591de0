/*
 * Grows batches and hands out their records without copying them where it can. AddRecord packs a
 * record's values and gives them to SharedRecords::add, while get_Record and recordsOf pass on the
 * shared pointer itself. What they handed out stays the same when the batch grows later, because
 * add() then works on a copy.
 */
#include "records/record_batch.h"

namespace hxlov::engine {

void SharedRecords::add(const PackedRecords& record) {
    // The first record sets the width that later ones must match.
    if (m_records->size() == 0) {
        m_records = std::make_shared<PackedRecords>(record);
        return;
    }
    if (record.width() != m_records->width()) {
        throwError(E_INVALIDARG, u"The records of a batch must be of equal length.");
    }
    // A count of 1 means that nobody else reads these records, so they can grow in place.
    if (m_records.use_count() > 1) m_records = std::make_shared<PackedRecords>(*m_records);
    m_records->addRecords(record, 0, 1);
}

std::shared_ptr<const PackedRecords> RecordBatch::recordsOf(IOHXRecordBatch* batch) {
    if (const auto* const own = model::implementationOf<RecordBatch>(batch)) return own->m_records.share();
    const auto copy = make<RecordBatch>();
    const LONG count = get(batch, &IOHXRecordBatch::get_RecordCount);
    for (LONG index = 0; index < count; ++index) {
        // Going through AddRecord applies the same checks to a foreign batch's records.
        throwIfFailed(copy->AddRecord(get(batch, &IOHXRecordBatch::get_Record, index)));
    }
    return copy->m_records.share();
}

HRESULT RecordBatch::get_Record(LONG index, IOHXRecord** record) {
    return comMethod(record, [&] {
        if (index < 0 || static_cast<std::size_t>(index) >= m_records->size()) throw _com_error(DISP_E_BADINDEX);
        auto made = make<Record>();
        made->values().pointAt(m_records.share(), index);
        return made;
    });
}

HRESULT RecordBatch::AddRecord(IOHXRecord* record) {
    return comMethod([&] {
        const std::vector<CComVariant> values = items(record);
        if (values.empty()) throwError(E_INVALIDARG, u"A batch takes no record without values.");
        PackedRecords packed(values.size());
        for (const CComVariant& value : values) packed.addValue(value);
        m_records.add(packed);
    });
}

HRESULT RecordBatch::GetRecordBatch(LONG first, LONG count, IOHXRecordBatch** batch) {
    return comMethod(batch, [&] {
        const auto size = static_cast<LONG>(m_records->size());
        // Comparing with size - first avoids the sum first + count, which could overflow a LONG.
        if (first < 0 || first > size || count < 0 || count > size - first) throw _com_error(DISP_E_BADINDEX);
        // A count of 0 means the rest: of 10 records, first 4 and count 0 take 6.
        const LONG taken = count == 0 ? size - first : count;
        if (taken == size) return get(this, &IOHXRecordBatch::Clone, VARIANT_FALSE);

        PackedRecords part(m_records->width());
        part.addRecords(*m_records.share(), first, taken);
        return CComPtr<IOHXRecordBatch>(make<RecordBatch>(std::move(part)));
    });
}

}  // namespace hxlov::engine
