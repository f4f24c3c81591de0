// The cursor of a repository-backed list. It holds one rowset at a time, fetches the next from the servant when that
// is used up, and only moves forward.
//
// Once a move has failed, every call that reads or moves gives that failure, so that a broken list never looks like a
// finished one. It is used by one thread at a time, which need not be its data source's.

#pragma once

#include <memory>
#include <optional>

#include "com/object.h"
#include "datasource/servant_session.h"
#include "hxlov/lov.h"
#include "hxlov/rowsets.h"

namespace hxlov {

class lovCursor final : public ComObject<IOHXCursor, ISupportErrorInfo> {
public:
    /// A `maxRecords` of 0 or less is no limit.
    lovCursor(std::shared_ptr<ServantSession> session, LONG maxRecords);

    // The data source calls these three, in this order, before it hands the cursor out. They throw.

    /// Prepares the request for the fields `names` of one level, under `context`.
    void getDbSchema(ILOVField* schema, ILOVContext* context, IOHXStrings* names);
    /// Sends the request.
    ServantReply createRowsets();
    /// Fetches a rowset into the inner cursor, which must be empty.
    void getNextRowset();

    HRESULT get_CurrentRecord(IOHXRecord** record) override;
    HRESULT MoveFirst() override;
    HRESULT MoveLast() override { return undescribed(E_NOTIMPL); }
    HRESULT MoveNext(VARIANT_BOOL* moreRecords) override;
    HRESULT MovePrevious(VARIANT_BOOL*) override { return undescribed(E_NOTIMPL); }
    HRESULT MoveTo(LONG, LONG) override { return undescribed(E_NOTIMPL); }
    HRESULT AddNew() override { return undescribed(E_NOTIMPL); }
    HRESULT Delete() override { return undescribed(E_NOTIMPL); }
    HRESULT get_RecordCount(LONG*) override { return undescribed(E_NOTIMPL); }
    HRESULT get_IsTotalRecordKnown(VARIANT_BOOL*) override { return S_OK; }
    HRESULT get_CurrentRecordNumber(LONG* number) override { return copyOut(m_recordNumber, number); }
    HRESULT get_IsEOF(VARIANT_BOOL* pastTheEnd) override;

    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override { return iid == IOHXCursor::kIid ? S_OK : S_FALSE; }

private:
    /// Moves to the next record, or to the end.
    HRESULT advance() noexcept;
    /// Replaces the rowset by the next one that has records. False when there is none.
    bool fetchNextBatch();
    /// Empties the inner cursor, if there is one.
    void clear();
    HRESULT status() const noexcept { return m_failure ? comErrorToHResult(*m_failure) : S_OK; }

    const std::shared_ptr<ServantSession> m_session;
    const LONG m_maxRecords;
    VRAhxlov::SeqXMLGroupPaths m_groupPaths;
    VRAhxlov::SeqOctet m_rowsetMetaData;
    RequestId m_request = RequestId::None;

    CComPtr<IOHXRowsetCursor> m_innerCursor;  ///< Made for the first rowset that has a list of batches.
    LONG m_recordsHeld = 0;                   ///< In the inner cursor.
    LONG m_recordsTaken = 0;                  ///< Of those.
    LONG m_recordNumber = 0;                  ///< Counted from 1 over all rowsets.
    bool m_moreRowsets = true;
    bool m_atEnd = false;
    std::optional<_com_error> m_failure;
};

}  // namespace hxlov
