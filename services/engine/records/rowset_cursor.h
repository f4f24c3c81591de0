// RowsetCursor: a position among the records of the batches appended to it. It is read-only.
//
// A record that it hands out keeps its values for as long as anybody holds it. One that has been let go is used again.

#pragma once

#include <array>

#include "hxlov/rowsets.h"
#include "records/record.h"

namespace hxlov::engine {

class RowsetCursor final : public ComObject<IOHXRowsetCursor, ISupportErrorInfo> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.RowsetCursor";

    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }

    HRESULT AppendRecordBatch(IOHXRecordBatch* batch) override;
    HRESULT Clear() override;

    /// DISP_E_BADINDEX before the first record and past the last.
    HRESULT get_CurrentRecord(IOHXRecord** record) override;
    HRESULT MoveFirst() override { return moveTo(std::min(m_count, 1)); }
    HRESULT MoveLast() override { return moveTo(m_count); }
    HRESULT MoveNext(VARIANT_BOOL* moreRecords) override;
    /// At the first record it stays there.
    HRESULT MovePrevious(VARIANT_BOOL* moreRecords) override;
    HRESULT MoveTo(LONG number, LONG) override { return isRecord(number) ? moveTo(number) : DISP_E_BADINDEX; }
    HRESULT AddNew() override { return E_NOTIMPL; }
    HRESULT Delete() override { return E_NOTIMPL; }

    HRESULT get_RecordCount(LONG* count) override { return copyOut(m_count, count); }
    HRESULT get_IsTotalRecordKnown(VARIANT_BOOL* known) override { return copyOut(VARIANT_TRUE, known); }
    HRESULT get_CurrentRecordNumber(LONG* number) override { return copyOut(m_number, number); }
    HRESULT get_IsEOF(VARIANT_BOOL* pastTheEnd) override {
        return copyOut(toVariantBool(m_count == 0 || m_number > m_count), pastTheEnd);
    }

private:
    struct Batch {
        LONG firstNumber;
        std::shared_ptr<const PackedRecords> records;
    };

    bool isRecord(LONG number) const noexcept { return number >= 1 && number <= m_count; }
    HRESULT moveTo(LONG number) noexcept {
        m_number = number;
        return S_OK;
    }
    Record& spareRecord();

    std::vector<Batch> m_batches;  ///< None is empty.
    LONG m_count = 0;
    LONG m_number = 0;
    /// Two, because a client often still holds one record when it asks for the next.
    std::array<CComPtr<Record>, 2> m_handedOut;
};

}  // namespace hxlov::engine
