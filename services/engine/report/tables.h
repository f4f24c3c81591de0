// The tables of a report, with the columns that the database says they have, and the connection to it.
//
// Aliases and the names of columns match without regard to case, an exact name first. What is not found gives
// E_INVALIDARG.

#pragma once

#include "report/connection_keeper.h"
#include "report/sql.h"

namespace hxlov::engine {

struct ReportTable {
    TableName source;
    std::u16string alias;
    std::vector<Column> columns{};

    const Column& column(std::u16string_view name) const;
};

class ReportTables {
public:
    /// Logs on, and reads the columns that `table` will have as the next of the tables.
    ReportTable describe(IOHXTable* table);
    void add(ReportTable table) { m_tables.push_back(std::move(table)); }

    std::size_t indexOf(std::u16string_view alias) const;
    const ReportTable& operator[](std::size_t index) const { return m_tables[index]; }
    std::vector<TableName> sources() const;

    /// The column of an IOHXDatabaseField.
    const Column& columnOf(IOHXField* field) const;
    /// The column that a formula writes as "{alias.name}".
    const Column& columnInFormula(std::u16string_view formula) const;
    /// Whether a column of any of the tables bears exactly `name`.
    bool hasColumnNamed(std::u16string_view name) const;

    /// These two are there once a table is.
    Dialect dialect() const noexcept { return m_dialect; }
    ConnectionKeeper& connection() const noexcept { return *m_connection; }

private:
    std::shared_ptr<ConnectionKeeper> connectionFor(const odbc::Logon& logon) const;

    std::vector<ReportTable> m_tables;
    std::shared_ptr<ConnectionKeeper> m_connection;
    Dialect m_dialect;
};

}  // namespace hxlov::engine
