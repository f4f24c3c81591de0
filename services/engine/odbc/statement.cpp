/*
 * Runs one SQL statement and hands out its rows through buffers that the driver fills. The
 * constructor binds the values, executes, and binds one cell per column; fetch then moves on row
 * by row, and a value too long for its cell is read with SQLGetData. Many rows from PostgreSQL
 * come in batches through a cursor on the server, inside a transaction. On destruction the handle
 * goes first, then the buffers it points to, and the transaction last.
 */
#include "odbc/statement.h"

#include <algorithm>

#include "odbc/api.h"

namespace hxlov::odbc {
namespace {

constexpr int kBatchRows = 4096;

// ODBC counts parameters and columns from 1.
SQLUSMALLINT ordinal(std::size_t index) { return static_cast<SQLUSMALLINT>(index + 1); }

struct Binding {
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    void* data;
    std::size_t size;
};

Binding bindingOf(std::int64_t& number) { return {SQL_C_SBIGINT, SQL_BIGINT, &number, sizeof number}; }
Binding bindingOf(double& number) { return {SQL_C_DOUBLE, SQL_DOUBLE, &number, sizeof number}; }
Binding bindingOf(std::string& text) { return {SQL_C_CHAR, SQL_VARCHAR, text.data(), text.size()}; }

HxFieldValueTypeEnum fieldTypeOf(SQLLEN sqlType) {
    switch (sqlType) {
        case SQL_TINYINT:
        case SQL_SMALLINT: return hxFieldValueTypeInt16sField;
        case SQL_INTEGER: return hxFieldValueTypeInt32sField;
        case SQL_BIGINT: return hxFieldValueTypeInt64sField;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE: return hxFieldValueTypeNumberField;
        case SQL_NUMERIC:
        case SQL_DECIMAL: return hxFieldValueTypeDecimalField;
        case SQL_BIT: return hxFieldValueTypeBooleanField;
        case SQL_TYPE_DATE: return hxFieldValueTypeDateField;
        case SQL_TYPE_TIME: return hxFieldValueTypeTimeField;
        case SQL_TYPE_TIMESTAMP: return hxFieldValueTypeDateTimeField;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY: return hxFieldValueTypeBlobField;
        default: return hxFieldValueTypeStringField;
    }
}

}  // namespace

Statement::Statement(const Connection& connection, Command command, Rows rows)
    : m_command(std::move(command)), m_handle(SQL_HANDLE_STMT, &connection.handle()) {
    bindValues();
    if (rows == Rows::Many && connection.product() == Product::PostgreSQL) {
        // The driver could keep this cursor itself, but then it crashes when the server goes in the midst of a batch.
        m_cursorTransaction.emplace(connection);
        // A cursor declared without HOLD lives only inside a transaction, so the transaction has
        // to begin first. DECLARE itself gives no columns; the first batch must be there before
        // bindColumns can count them.
        execute("DECLARE hxlov_rows NO SCROLL CURSOR FOR " + m_command.sql);
        m_handle.check(SQLFreeStmt(m_handle.get(), SQL_RESET_PARAMS));
        fetchBatch();
    } else {
        execute(std::move(m_command.sql));
    }
    bindColumns();
}

void Statement::execute(std::string sql) {
    const SQLRETURN result = SQLExecDirect(m_handle.get(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    // An UPDATE or DELETE that touches no row answers SQL_NO_DATA, which is no error.
    if (result != SQL_NO_DATA) m_handle.check(result);
}

void Statement::fetchBatch() {
    // Closes the finished batch but keeps the column bindings, so the same cells serve the next
    // one.
    m_handle.check(SQLFreeStmt(m_handle.get(), SQL_CLOSE));
    execute("FETCH " + std::to_string(kBatchRows) + " FROM hxlov_rows");
    m_rowsInBatch = 0;
}

void Statement::bindValues() {
    // Sized once before the loop, because the driver keeps the address of each length and a later
    // growth would move them.
    m_valueLengths.resize(m_command.values.size());
    for (std::size_t index = 0; index < m_command.values.size(); ++index) {
        const Binding binding = std::visit([](auto& value) { return bindingOf(value); }, m_command.values[index]);
        SQLLEN& length = m_valueLengths[index] = static_cast<SQLLEN>(binding.size);
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.InnerPointer): visiting the value has not moved its text
        m_handle.check(SQLBindParameter(m_handle.get(), ordinal(index), SQL_PARAM_INPUT, binding.cType, binding.sqlType,
                                        std::max<SQLULEN>(binding.size, 1), 0, binding.data, length, &length));
    }
}

// One row at a time: in a block of rows a driver cannot go back for the rest of a long text, and blocks are no faster.
void Statement::bindColumns() {
    SQLSMALLINT count = 0;
    m_handle.check(SQLNumResultCols(m_handle.get(), &count));
    m_cells.resize(count);
    for (std::size_t column = 0; column < m_cells.size(); ++column) {
        Cell& cell = m_cells[column];
        m_handle.check(
            SQLBindCol(m_handle.get(), ordinal(column), SQL_C_CHAR, cell.bytes, Cell::kCapacity, &cell.length));
    }
}

std::vector<ColumnDescription> Statement::columns() const {
    std::vector<ColumnDescription> described;
    for (std::size_t column = 0; column < m_cells.size(); ++column) {
        char name[1024] = {};
        char typeName[256] = {};
        SQLLEN sqlType = 0;
        const auto ask = [&](SQLUSMALLINT field, char* text, SQLSMALLINT capacity, SQLLEN* number) {
            m_handle.check(SQLColAttribute(m_handle.get(), ordinal(column), field, text, capacity, nullptr, number));
        };
        ask(SQL_DESC_NAME, name, sizeof name, nullptr);
        ask(SQL_DESC_TYPE_NAME, typeName, sizeof typeName, nullptr);
        ask(SQL_DESC_CONCISE_TYPE, nullptr, 0, &sqlType);
        described.push_back({name, typeName, fieldTypeOf(sqlType)});
    }
    return described;
}

bool Statement::fetch() {
    if (m_cursorTransaction) {
        // With 5000 rows, call 4097 asks for the second batch, and call 5001 finds it used up
        // after 904 rows. With exactly 4096 rows, call 4097 fetches an empty batch and returns
        // false.
        if (m_rowsInBatch == kBatchRows) fetchBatch();
        ++m_rowsInBatch;
    }
    const SQLRETURN result = SQLFetch(m_handle.get());
    if (result == SQL_NO_DATA) return false;
    m_handle.check(result);
    return true;
}

// Gets what text() cannot take from the cell: NULL, a value of 256 bytes or more, or one whose
// length the driver does not know.
std::optional<std::string_view> Statement::nullOrLongText(std::size_t column) {
    SQLLEN left = m_cells[column].length;
    if (left == SQL_NULL_DATA) return std::nullopt;

    // Each call goes on where the last one stopped, and spends one byte on a terminator.
    for (std::size_t filled = 0;;) {
        // While the driver cannot tell the length, the room grows: 512 bytes, then 1024, then
        // 2048. When it can, one call is enough: a length of 1000 gives room for 1000 and a byte
        // for the terminator.
        const SQLLEN room = left == SQL_NO_TOTAL ? static_cast<SQLLEN>(filled) + 2 * Cell::kCapacity : left;
        m_longText.resize(filled + room + 1);
        m_handle.check(SQLGetData(m_handle.get(), ordinal(column), SQL_C_CHAR, &m_longText[filled], room + 1, &left));
        if (left >= 0 && left <= room) return std::string_view(m_longText).substr(0, filled + left);
        filled += room;
        // The driver reports what there was before this call: 2000 with room for 512 leaves 1488
        // for the next.
        left = left > room ? left - room : SQL_NO_TOTAL;
    }
}

}  // namespace hxlov::odbc
