/*
 * Runs a selection's commands on a connection lent by the keeper and turns the rows into record
 * batches, one for each Read that succeeds. The constructor leaves the last statement on its first
 * row, readRecords takes rows from there until a batch is full, and close gives up statement and
 * connection once the rows end, the limit is reached or a read fails. After a failure, m_failure
 * answers later calls, so a null m_rows is not taken for a normal end.
 */
#include "report/rowset_reader.h"

#include <span>

#include "hxlov/results.h"
#include "records/record_batch.h"
#include "report/cell_value.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

constexpr std::size_t kMaxQuotedBytes = 60;

[[noreturn]] void refuseValue(const Column& column, std::u16string_view value) {
    throwError(kDatabaseError,
               concat(u"The column \"", column.name, u"\" holds a value that its type cannot carry: ", value));
}

}  // namespace

RowsetReader::RowsetReader(Selection selection, Dialect dialect, ConnectionKeeper& keeper)
    : m_selection(std::move(selection)),
      m_mayBeBinary(m_selection.columns.size(), dialect.product == odbc::Product::SQLite) {
    const std::vector<odbc::Command> commands = selectionSql(m_selection, dialect);
    m_connection = keeper.lend([&](const odbc::Connection& connection) {
        // The earlier commands may fill a temporary table that only this connection sees, so they
        // run within the same loan as the last one.
        for (const odbc::Command& command : std::span(commands).first(commands.size() - 1)) {
            const odbc::Statement preparation(connection, command);
        }
        auto last = std::make_unique<odbc::Statement>(connection, commands.back(), odbc::Rows::Many);
        if (last->fetch()) m_rows = std::move(last);
    });
    if (!m_rows) close();
}

HRESULT RowsetReader::Read(LONG maxRecords, LONG maxBytes, IOHXRecordBatch** batch) {
    if (!batch) return E_POINTER;
    *batch = nullptr;
    if (maxRecords <= 0 || maxBytes <= 0) return E_INVALIDARG;
    if (m_failure) return comErrorToHResult(*m_failure);

    const HRESULT hr = comMethod(batch, [&] { return make<RecordBatch>(readRecords(maxRecords, maxBytes)); });
    // S_FALSE marks the last batch, which may still hold records; a further call gives an empty
    // batch and S_FALSE again.
    if (SUCCEEDED(hr)) return m_rows ? S_OK : S_FALSE;

    // Rows have been lost, so what follows them must never pass for the rest of the list.
    CComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.put());
    close();
    return comErrorToHResult(m_failure.emplace(hr, info));
}

PackedRecords RowsetReader::readRecords(std::size_t maxRecords, std::size_t maxBytes) {
    PackedRecords records(m_selection.columns.size());
    for (std::size_t count = 1; m_rows; ++count) {
        for (std::size_t index = 0; index < records.width(); ++index) readValue(index, records);
        // The limit is tested before the fetch: with a limit of 3, the third row closes the reader
        // and no fourth is asked for. A limit of 0 matches no count, since the first one tested is
        // 1.
        if (++m_recordsRead == m_selection.limit || !m_rows->fetch()) close();
        // Tested after a row is added, so one row gets through however long it is. Only text
        // counts: 50 UTF-16 units reach a maxBytes of 100.
        if (count == maxRecords || records.text().size() * sizeof(char16_t) >= maxBytes) break;
    }
    return records;
}

void RowsetReader::readValue(std::size_t index, PackedRecords& records) {
    const Column& column = m_selection.columns[index];
    const std::optional<std::string_view> text = m_rows->text(index);
    if (!text) {
        records.addValue(CComVariant(VT_NULL));
    } else if (column.type.field == hxFieldValueTypeStringField) {
        if (text->starts_with("X'") && m_mayBeBinary[index]) refuseBinaryData(index);
        records.addUtf8(*text);
    } else if (const auto value = cellValue(*text, column.type.field)) {
        records.addValue(*value);
    } else {
        refuseValue(column, toUtf16(text->substr(0, kMaxQuotedBytes)));
    }
}

// SQLite's driver writes binary data as X'00FF', and so may a real text be written.
void RowsetReader::refuseBinaryData(std::size_t index) {
    const Column& column = m_selection.columns[index];
    if (odbc::Statement(*m_connection, binaryDataSql(m_selection.tables[column.table], column)).fetch()) {
        refuseValue(column, u"binary data");
    }
    // The query looked at the whole column, so later texts that begin with X' pass without another
    // one.
    m_mayBeBinary[index] = false;
}

void RowsetReader::close() noexcept {
    // The statement runs on the lent connection, so it has to go first.
    m_rows.reset();
    m_connection = {};
}

}  // namespace hxlov::engine
