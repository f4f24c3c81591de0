// The rows of one selection, on their way from the database into batches.

#pragma once

#include "com/object.h"
#include "hxlov/rowsets.h"
#include "records/packed_records.h"
#include "report/connection_keeper.h"
#include "report/sql.h"

namespace hxlov::engine {

class RowsetReader final : public ComObject<IRowsetReader, ISupportErrorInfo> {
public:
    /// Runs the statement, and keeps the connection until the last row has been read.
    RowsetReader(Selection selection, Dialect dialect, ConnectionKeeper& keeper);

    HRESULT Read(LONG maxRecords, LONG maxBytes, IOHXRecordBatch** batch) override;
    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }

private:
    PackedRecords readRecords(std::size_t maxRecords, std::size_t maxBytes);
    void readValue(std::size_t index, PackedRecords& records);
    void refuseBinaryData(std::size_t index);
    void close() noexcept;

    Selection m_selection;
    std::vector<bool> m_mayBeBinary;  ///< For each column.
    LONGLONG m_recordsRead = 0;
    ConnectionKeeper::Loan m_connection;
    std::unique_ptr<odbc::Statement> m_rows;  ///< On the first row not yet read; null when there is none.
    std::optional<_com_error> m_failure;
};

}  // namespace hxlov::engine
