/*
 * Delivers the records of a list by fetching rowsets from a servant session into an inner engine
 * cursor. getDbSchema leaves the serialized group paths and metadata in members, createRowsets
 * passes them to the session along with m_request, and getNextRowset fetches with that same
 * m_request. From then on MoveFirst and MoveNext both work through advance, which compares the
 * records taken with those held to choose between stepping and fetching. What goes wrong there is
 * stored in m_failure, which later reads and moves report.
 */
#include "datasource/lov_cursor.h"

#include "com/activation.h"
#include "datasource/field_lookup.h"
#include "datasource/group_paths.h"
#include "datasource/payload.h"
#include "datasource/rowset_payload.h"
#include "diagnostics/log_source.h"
#include "diagnostics/report_error.h"
#include "orb/failure.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"lovCursor"};

constexpr FailureReport kGetNextRowset{.function = u"getNextRowset ", .mapsErrCode = false};

void requireServant() {
    if (currentServant()) return;
    kLog.error(u"\nNULL CORBA Object pointer");
    throw Refusal(_com_error(E_POINTER));
}

CComPtr<IOHXDatabase> getIOHXDatabaseObject(const VRAhxlov::SeqOctet* bytes) {
    auto database = tryQuery<IOHXDatabase>(deSerialize(bytes));
    if (!database) kLog.fail(E_POINTER, u"\nNULL pointer@getIOHXDatabaseObject");
    return database;
}

void serializeGroupPaths(ILOVContext* context, ILOVField* schema, VRAhxlov::SeqXMLGroupPaths& bytes) {
    const auto paths = buildGroupPaths(context, schema);
    // The sequence needs its length before its elements are written, because indexing a CORBA
    // sequence does not make it grow.
    bytes.length(static_cast<CORBA::ULong>(paths.size()));
    for (CORBA::ULong index = 0; index < bytes.length(); ++index) serialize(paths[index], bytes[index]);
}

void serializeRowsetMetaData(IOHXRowsetMetaData* metaData, VRAhxlov::SeqOctet& bytes) { serialize(metaData, bytes); }

/// Inside a catch clause: the exception as a COM error.
_com_error caughtAsComError() noexcept {
    HRESULT hr = E_UNEXPECTED;
    switch (orb::currentFailure()) {
        case orb::Failure::CORBA_COMM_FAILURE:
            hr = reportError(E_FAIL, kGetNextRowset.function, u"The connection to the Java Server has been lost");
            break;
        case orb::Failure::CORBA_SystemException: hr = reportSystemException(); break;
        default: hr = caughtToHResult();
    }
    // GetErrorInfo takes the error object off the thread and clears it there. Keeping it inside
    // the _com_error lets the description outlast this call.
    CComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.put());
    return _com_error(hr, std::move(info));
}

}  // namespace

lovCursor::lovCursor(std::shared_ptr<ServantSession> session, LONG maxRecords)
    : m_session(std::move(session)), m_maxRecords(maxRecords) {}

void lovCursor::getDbSchema(ILOVField* schema, ILOVContext* context, IOHXStrings* names) {
    // The paths are made first, so a context that cannot be converted fails before the servant is
    // asked for its schema.
    serializeGroupPaths(context, schema, m_groupPaths);
    requireServant();
    const auto database = getIOHXDatabaseObject(m_session->getDbSchema().get());
    const auto metaData = create<IOHXRowsetMetaData>(CLSID_RowsetMetaData);
    buildRowsetMeta(database, names, schema, metaData, /*compareTableAlias=*/true);
    serializeRowsetMetaData(metaData, m_rowsetMetaData);
}

ServantReply lovCursor::createRowsets() { return m_session->createRowsets(m_groupPaths, m_rowsetMetaData, m_request); }

void lovCursor::getNextRowset() {
    requireServant();
    const Rowset rowset = m_session->getNextRowset(m_request, kGetNextRowset);
    const auto batches = getIOHXRecordBatches(rowset.bytes.get(), kLog, u"\nNULL pointer@getIOHXRecordBatches");
    if (batches) {
        // One inner cursor serves every rowset. As batches are appended, records left from an
        // earlier rowset would be counted again below, which is why fetchNextBatch clears it
        // first.
        if (!m_innerCursor) m_innerCursor = create<IOHXRowsetCursor>(CLSID_RowsetCursor);
        appendRecordBatches(batches, m_innerCursor);
    }

    m_recordsHeld = m_innerCursor ? get(m_innerCursor, &IOHXCursor::get_RecordCount) : 0;
    m_recordsTaken = 0;
    m_moreRowsets = rowset.more;
    // An empty rowset ends the list only if no other follows. Otherwise both counts are 0 and
    // equal, which makes the next advance fetch again.
    m_atEnd = m_recordsHeld == 0 && !m_moreRowsets;
}

bool lovCursor::fetchNextBatch() {
    // Rowsets may be empty with more behind them: for sizes 0, 0 and 5, the third pass returns
    // true. getNextRowset updates m_moreRowsets, which ends the loop.
    while (m_moreRowsets) {
        clear();
        getNextRowset();
        if (m_recordsHeld > 0) return true;
    }
    return false;
}

HRESULT lovCursor::advance() noexcept {
    if (m_atEnd) return status();
    try {
        // With a limit of 100, the 100th record is reached while m_recordNumber is 99. The next
        // call finds 100 and ends the list without another fetch.
        const bool atLimit = m_maxRecords > 0 && m_recordNumber >= m_maxRecords;
        if (atLimit || (m_recordsTaken == m_recordsHeld && !fetchNextBatch())) {
            m_atEnd = true;
            clear();
            return S_OK;
        }
        VARIANT_BOOL moved = VARIANT_FALSE;
        // A freshly filled cursor has to be placed on its first record. `moved` is not consulted,
        // because the counts have already shown that a record is left.
        throwIfFailed(m_recordsTaken == 0 ? m_innerCursor->MoveFirst() : m_innerCursor->MoveNext(&moved));
        ++m_recordsTaken;
        ++m_recordNumber;
        return S_OK;
    } catch (...) {
        // Marking the end makes later moves return the stored failure at the top instead of trying
        // the servant again.
        m_atEnd = true;
        m_failure = caughtAsComError();
        return status();
    }
}

void lovCursor::clear() {
    if (m_innerCursor) throwIfFailed(m_innerCursor->Clear());
}

HRESULT lovCursor::get_CurrentRecord(IOHXRecord** record) {
    if (!m_failure && m_innerCursor) return m_innerCursor->get_CurrentRecord(record);
    if (record) *record = nullptr;
    // Without rows, as the engine's empty cursor answers.
    return m_failure ? status() : undescribed(DISP_E_BADINDEX);
}

// Going back is impossible once a record has been read, as earlier rowsets are gone. After a
// failure the call still goes to advance, which answers with that failure and not E_NOTIMPL.
HRESULT lovCursor::MoveFirst() { return m_recordNumber == 0 || m_failure ? advance() : undescribed(E_NOTIMPL); }

HRESULT lovCursor::MoveNext(VARIANT_BOOL* moreRecords) {
    if (!moreRecords) return undescribed(E_POINTER);
    // The caller's flag is written after a failure too, and is then false, since a failed advance
    // sets m_atEnd.
    const HRESULT hr = advance();
    *moreRecords = toVariantBool(!m_atEnd);
    return hr;
}

HRESULT lovCursor::get_IsEOF(VARIANT_BOOL* pastTheEnd) {
    if (!pastTheEnd) return undescribed(E_POINTER);
    *pastTheEnd = toVariantBool(m_atEnd);
    return status();
}

}  // namespace hxlov
