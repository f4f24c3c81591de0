/*
 * Describes a report's tables with their owners, names, aliases and the columns read from the
 * database, and later finds columns by field or by formula. describe only reads m_tables and
 * numbers the new table by their count, so its result must be appended there before the next table
 * is described. The tables share the connection of the first one. The lookups return references
 * into m_tables, which last no longer than its elements stay in place.
 */
#include "report/tables.h"

#include <algorithm>

#include "com/calls.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

std::vector<odbc::ColumnDescription> readColumns(const odbc::Connection& connection, const TableName& table,
                                                 Dialect dialect) {
    auto columns = odbc::Statement(connection, emptyTableSql(table, dialect)).columns();
    if (dialect.product != odbc::Product::SQLite) return columns;

    // Its driver cuts a name at a dot and makes up the types that are not declared.
    columns.clear();
    for (odbc::Statement declared(connection, declaredTypesSql(table)); declared.fetch();) {
        odbc::ColumnDescription& column = columns.emplace_back();
        column.name = declared.text(0).value_or("");
        column.typeName = declared.text(1).value_or("");
    }
    return columns;
}

auto hasAlias(std::u16string_view alias) {
    // Keeps a view of the alias and no copy, so the test must not outlive the string it was made
    // from.
    return [alias](const ReportTable& table) { return equalsNoCase(table.alias, alias); };
}

}  // namespace

const Column& ReportTable::column(std::u16string_view name) const {
    // An exact match goes first, as names may differ only in case: with columns "id" and "ID",
    // asking for "ID" gives the second, and "Id" the first.
    auto found = std::ranges::find(columns, name, &Column::name);
    if (found == columns.end()) {
        found = std::ranges::find_if(columns, [&](const Column& each) { return equalsNoCase(each.name, name); });
    }
    if (found == columns.end()) {
        throwError(E_INVALIDARG, concat(u"The table \"", alias, u"\" has no column \"", name, u"\"."));
    }
    return *found;
}

ReportTable ReportTables::describe(IOHXTable* table) {
    const auto text = [&](auto getter) { return std::u16string(get(table, getter).view()); };
    ReportTable described{{text(&IOHXTable::get_Owner), text(&IOHXTable::get_Name)}, text(&IOHXTable::get_Alias)};
    if (described.source.name.empty()) throwError(E_INVALIDARG, u"A table has no name.");
    // indexOf finds a table by its alias in any case, so "Orders" and "ORDERS" could not be told
    // apart.
    if (std::ranges::any_of(m_tables, hasAlias(described.alias))) {
        throwError(E_INVALIDARG, concat(u"Two tables have the alias \"", described.alias, u"\"."));
    }

    const auto info = get(table, &IOHXTable::get_ConnectionInfo);
    if (!info) throwError(E_POINTER, concat(u"The table \"", described.alias, u"\" has no ConnectionInfo."));

    const auto keeper = connectionFor(odbc::logonOf(info));
    keeper->lend([&](const odbc::Connection& connection) {
        m_dialect = {connection.product(), connection.identifierQuote()};
        for (const odbc::ColumnDescription& column : readColumns(connection, described.source, m_dialect)) {
            // The count of tables so far is the index this one will have. The SQL aliases and the
            // join steps refer to a table by that number.
            described.columns.push_back(
                {m_tables.size(), toUtf16(column.name), columnTypeOf(m_dialect.product, column)});
        }
    });
    // Set only after the columns have been read, so a table that fails leaves the earlier
    // connection in place.
    m_connection = keeper;
    return described;
}

std::shared_ptr<ConnectionKeeper> ReportTables::connectionFor(const odbc::Logon& logon) const {
    // Must come first: before the first table there is no m_connection whose logon could be
    // compared.
    if (m_tables.empty()) return std::make_shared<ConnectionKeeper>(logon);
    if (logon == m_connection->logon()) return m_connection;

    // The first table's connection reads them all, but each table's logon must hold.
    const odbc::Connection proof(logon);
    if (logon.address != m_connection->logon().address) {
        throwError(E_INVALIDARG, u"The tables of one list must all lie in the same database.");
    }
    return m_connection;
}

std::size_t ReportTables::indexOf(std::u16string_view alias) const {
    const auto found = std::ranges::find_if(m_tables, hasAlias(alias));
    if (found == m_tables.end()) throwError(E_INVALIDARG, concat(u"No table has the alias \"", alias, u"\"."));
    return found - m_tables.begin();
}

std::vector<TableName> ReportTables::sources() const {
    std::vector<TableName> names;
    names.reserve(m_tables.size());
    // Keeps the order of m_tables, so that a column's table index finds its table in this list
    // too.
    for (const ReportTable& table : m_tables) names.push_back(table.source);
    return names;
}

const Column& ReportTables::columnOf(IOHXField* field) const {
    const CComBSTR alias = get(query<IOHXDatabaseField>(field), &IOHXDatabaseField::get_TableAlias);
    return m_tables[indexOf(alias.view())].column(get(field, &IOHXField::get_Name).view());
}

const Column& ReportTables::columnInFormula(std::u16string_view formula) const {
    // An alias stands in any case, but a table may hold two columns whose names differ only in case: a column that
    // bears the name exactly goes before one whose name differs from it in case.
    enum class Written { exactly, withTheColumnsOwnName, inAnyCase };
    const auto writes = [&](Written match, const ReportTable& table, const Column& column) {
        const std::u16string written = concat(u"{", table.alias, u".", column.name, u"}");
        switch (match) {
            case Written::exactly: return written == formula;
            case Written::withTheColumnsOwnName:
                // The comparison of the whole text goes first, so the substring lies within the
                // formula. For the alias Orders and {orders.ID}, the name starts at 6 + 2 = 8,
                // after the brace, the alias and the dot.
                return equalsNoCase(written, formula) &&
                       formula.substr(table.alias.size() + 2, column.name.size()) == column.name;
            case Written::inAnyCase: return equalsNoCase(written, formula);
        }
        return false;
    };
    // A looser match is tried only if the stricter ones found nothing, so columns of two tables
    // clash only when they match equally well.
    for (const Written match : {Written::exactly, Written::withTheColumnsOwnName, Written::inAnyCase}) {
        const Column* found = nullptr;
        for (const ReportTable& table : m_tables) {
            for (const Column& column : table.columns) {
                if (!writes(match, table, column)) continue;
                // A dot in an alias or in a column's name can make one formula write columns of two tables.
                if (found && found->table != column.table) {
                    throwError(E_INVALIDARG, concat(u"The formula ", formula, u" names columns of two tables."));
                }
                // The first match in a table stands, but the search goes on, since a later table
                // may match as well.
                if (!found) found = &column;
            }
        }
        if (found) return *found;
    }
    throwError(E_INVALIDARG, concat(u"No table has the field ", formula, u"."));
}

// Only the exact spelling counts here, unlike in the lookups above.
bool ReportTables::hasColumnNamed(std::u16string_view name) const {
    return std::ranges::any_of(m_tables, [&](const ReportTable& table) {
        return std::ranges::find(table.columns, name, &Column::name) != table.columns.end();
    });
}

}  // namespace hxlov::engine
