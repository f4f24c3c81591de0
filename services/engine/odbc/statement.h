// One SQL statement that has run, and its rows, each value as the text that the database writes for it.
//
// It must not outlive its connection. Failures are thrown as kDatabaseError, with the driver's message.

#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "odbc/connection.h"
#include "odbc/transaction.h"

namespace hxlov::odbc {

using Value = std::variant<std::int64_t, double, std::string>;

/// A statement's text, and a value for each "?" in it.
struct Command {
    std::string sql;
    std::vector<Value> values{};
};

struct ColumnDescription {
    std::string name;
    std::string typeName;                                     ///< The database's own.
    HxFieldValueTypeEnum type = hxFieldValueTypeStringField;  ///< The nearest to what the driver says.
};

/// How many rows a statement may give. Of many, only some are in memory at a time; a connection can have one such
/// statement, which must be a query.
enum class Rows { Few, Many };

class Statement {
public:
    Statement(const Connection& connection, Command command, Rows rows = Rows::Few);

    std::vector<ColumnDescription> columns() const;

    /// Moves to the next row; false after the last.
    bool fetch();

    /// A value of the current row, whole; nothing for NULL. Each may be asked for once, and lasts until the next call.
    std::optional<std::string_view> text(std::size_t column) {
        const Cell& cell = m_cells[column];
        if (cell.length >= 0 && cell.length < Cell::kCapacity) return std::string_view(cell.bytes, cell.length);
        return nullOrLongText(column);
    }

private:
    /// Where the driver puts a column's value at each fetch. Most values fit.
    struct Cell {
        static constexpr long kCapacity = 256;
        long length;
        char bytes[kCapacity];
    };

    void execute(std::string sql);
    void fetchBatch();
    void bindValues();
    void bindColumns();
    std::optional<std::string_view> nullOrLongText(std::size_t column);

    /// There while the rows come through a cursor on the server, which ends with it.
    std::optional<Transaction> m_cursorTransaction;
    int m_rowsInBatch = 0;

    // The driver holds the addresses of these until the handle has gone.
    Command m_command;
    std::vector<long> m_valueLengths;
    std::vector<Cell> m_cells;
    std::string m_longText;
    Handle m_handle;
};

}  // namespace hxlov::odbc
