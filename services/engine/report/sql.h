// The SQL of a report. Nothing here touches a database.
//
// Every value is bound and every name quoted. Tables are called t1, t2, ... whatever their aliases, and every column
// is qualified, since SQLite would take an unknown one that is not for a text.

#pragma once

#include "report/filter.h"
#include "report/join_plan.h"

namespace hxlov::engine {

struct Dialect {
    odbc::Product product = odbc::Product::Other;
    char quote = '"';
};

struct TableName {
    std::u16string owner;
    std::u16string name;
};

/// The distinct values of `columns`, ordered by the first in the given direction and then by the others.
struct Selection {
    std::vector<TableName> tables{};
    std::vector<Join> joins{};
    std::vector<Filter> tableFilters{};  ///< On a table's own rows, before any join.
    std::vector<Filter> filters{};       ///< On the joined rows.
    std::vector<Column> columns{};
    bool descending = false;
    LONG limit = 0;  ///< 0 is none. Only the databases that are known are told.
};

/// To be run in order; the last gives the rows.
std::vector<odbc::Command> selectionSql(const Selection& selection, Dialect dialect);

/// Gives the table's columns and no row.
odbc::Command emptyTableSql(const TableName& table, Dialect dialect);

/// For SQLite: gives the name and the declared type of each of the table's columns.
odbc::Command declaredTypesSql(const TableName& table);

/// For SQLite: gives a row when the column holds binary data.
odbc::Command binaryDataSql(const TableName& table, const Column& column);

}  // namespace hxlov::engine
