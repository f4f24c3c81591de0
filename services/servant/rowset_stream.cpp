/*
 * Turns a request's group paths into a sequence of payloads, pulling batches from one reader at a
 * time. The reader and the two counters carry over between reads, so a path may span several
 * rowsets and a short path may share one with its successors.
 */
#include "servant/rowset_stream.h"

#include "com/activation.h"
#include "payload/payload.h"

namespace hxlov::servant {
namespace {

/// Enough to make a round trip cheap beside its records, and little to hold in memory.
constexpr LONG kRowsetRecords = 4096;

/// The engine bounds the bytes of a batch, and a rowset has one batch for each path in it.
constexpr LONG kBatchBytes = 512 * 1024;
constexpr int kRowsetBatches = 16;

}  // namespace

RowsetStream::RowsetStream(CComPtr<IRowsetController> controller, Request request)
    : m_controller(std::move(controller)), m_request(std::move(request)) {
    if (hasPathToOpen()) openNextPath();
}

Rowset RowsetStream::read() {
    const auto batches = create<IOHXRecordBatchList>(CLSID_RecordBatchList);
    LONG room = kRowsetRecords;
    for (int batchCount = 0; room > 0 && batchCount < kRowsetBatches && (m_reader || hasPathToOpen());) {
        if (!m_reader) openNextPath();
        CComPtr<IOHXRecordBatch> batch;
        // S_FALSE marks the last batch of a path, which may itself hold records.
        const bool pathEnded = throwIfFailed(m_reader->Read(room, kBatchBytes, batch.put())) == S_FALSE;
        if (const LONG records = get(batch, &IOHXRecordBatch::get_RecordCount); records > 0) {
            throwIfFailed(batches->Add(batch));
            ++batchCount;
            room -= records;
            m_recordsRead += records;
        }
        // A path with more to give ends the rowset, even if there is room left.
        if (!pathEnded) break;
        m_reader = nullptr;
    }

    const auto rowset = create<IOHXRecordBatches>(CLSID_RecordBatches);
    throwIfFailed(rowset->put_RecordBatches(batches));
    return {toPayload(rowset), m_reader || hasPathToOpen()};
}

bool RowsetStream::hasPathToOpen() const {
    const bool atLimit = m_request.maxRecords > 0 && m_recordsRead >= m_request.maxRecords;
    return m_pathsOpened < m_request.paths.size() && !atLimit;
}

void RowsetStream::openNextPath() {
    if (m_abandoned) throwError(E_UNEXPECTED, u"The request was abandoned");
    // With a limit of 100 and 60 records read, the next path may give 40. Under a limit the
    // remainder is never 0 here, which would mean no limit, because hasPathToOpen has been asked
    // first.
    const LONG recordsLeft = m_request.maxRecords > 0 ? static_cast<LONG>(m_request.maxRecords - m_recordsRead) : 0;
    m_reader = get(m_controller, &IRowsetController::OpenRowset, m_request.paths[m_pathsOpened++], m_request.columns,
                   recordsLeft);
}

}  // namespace hxlov::servant
