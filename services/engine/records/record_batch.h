// RecordBatch, and the two classes in which batches travel.

#pragma once

#include "hxlov/rowsets.h"
#include "records/record.h"

namespace hxlov::engine {

/// A batch shares its records with its copies, its cursors and its Records, and copies them before it adds one.
class SharedRecords {
public:
    // Sets the pointer even for an empty batch, so the other methods use it without a test for
    // null.
    explicit SharedRecords(PackedRecords records = PackedRecords())
        : m_records(std::make_shared<PackedRecords>(std::move(records))) {}

    // Const, so that records change only through add(), which looks first whether they are shared.
    const PackedRecords* operator->() const noexcept { return m_records.get(); }
    // Each pointer given out raises the use count, and that is what makes the next add() copy.
    std::shared_ptr<const PackedRecords> share() const noexcept { return m_records; }

    // Expects exactly one record: an empty batch takes over all of `record`, a filled one only its
    // record 0. Throws E_INVALIDARG when the widths differ.
    void add(const PackedRecords& record);

    CComBSTR toText() const { return CComBSTR(m_records->text()); }
    static SharedRecords fromText(std::u16string_view text) { return SharedRecords(PackedRecords::parse(text)); }

    // Comparing the texts is enough, as the number of columns and the type of each value are part
    // of them.
    bool operator==(const SharedRecords& other) const noexcept { return m_records->text() == other->text(); }

private:
    // Not const, because add() extends the records in place while nobody shares them.
    std::shared_ptr<PackedRecords> m_records;
};

// Keeps no Record objects: get_Record makes a new one on each call, and changing that one leaves
// the batch as it was.
class RecordBatch final : public model::Persistent<RecordBatch, IOHXRecordBatch> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.RecordBatch";
    static constexpr auto members() {
        return std::tuple(model::Member{u"Records", &RecordBatch::m_records, model::AsText{}});
    }

    explicit RecordBatch(PackedRecords records = PackedRecords()) : m_records(std::move(records)) {}

    /// The records of any batch as they are now; those of another class are copied.
    static std::shared_ptr<const PackedRecords> recordsOf(IOHXRecordBatch* batch);

    HRESULT get_RecordCount(LONG* count) override { return copyOut(static_cast<LONG>(m_records->size()), count); }
    HRESULT get_Record(LONG index, IOHXRecord** record) override;
    HRESULT AddRecord(IOHXRecord* record) override;
    HRESULT GetRecordBatch(LONG first, LONG count, IOHXRecordBatch** batch) override;

private:
    SharedRecords m_records;
};

class RecordBatchList final : public model::Collection<model::Persistent<RecordBatchList, IOHXRecordBatchList>> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.RecordBatchList";
    static constexpr LPCWSTR kItemName = u"RecordBatch";
};

// Equal width is required within a batch only; nothing here compares the batches of the list with
// one another.
class RecordBatches final : public model::Persistent<RecordBatches, IOHXRecordBatches> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.RecordBatches";
    static constexpr auto members() { return std::tuple(model::Member{u"RecordBatches", &RecordBatches::m_list}); }

    HRESULT get_RecordBatches(IOHXRecordBatchList** batches) override { return copyOut(m_list, batches); }
    HRESULT put_RecordBatches(IOHXRecordBatchList* batches) override { return copyIn(m_list, batches); }

private:
    CComPtr<IOHXRecordBatchList> m_list;
};

}  // namespace hxlov::engine
