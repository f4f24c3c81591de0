/*
 * Turns a Selection into the text and the bound values of its commands, and writes small queries
 * about a single table. A Writer serves one selection: write puts the SELECT together from left to
 * right, while bind adds a filter's value to m_values at the moment its placeholder is made. For
 * SQLite the SELECT looks the values up by number in a temporary table that the commands before it
 * fill; other databases get them as parameters of the SELECT itself.
 */
#include "report/sql.h"

#include <algorithm>

#include "com/error.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

using odbc::Product;

constexpr Dialect kSqlite{Product::SQLite};

// Given a statement with parameters, SQLite's driver reads all its rows into memory before it hands out the first.
// So the values are bound to a statement of their own, which leaves them in a table that only the connection sees.
constexpr std::string_view kCreateValues = "CREATE TEMP TABLE IF NOT EXISTS hxlov_values (n INTEGER PRIMARY KEY, v)";
// n is the key, so REPLACE overwrites what an earlier selection left on the connection under the
// same numbers. Rows with higher numbers may remain, but this selection's lookups do not ask for
// them.
constexpr std::string_view kStoreValues = "REPLACE INTO temp.hxlov_values VALUES ";
// The unary + strips the column affinity from v, so SQLite compares the value as it would a bound
// parameter, which has none either.
constexpr std::string_view kStoredValue = "(SELECT +v FROM temp.hxlov_values WHERE n = @)";

// Text that has been put in is not scanned again, so an @ within a quoted name stays as it is.
std::string filledIn(std::string_view pattern, const std::string& text) {
    std::string result;
    for (const char& character : pattern) result += character == '@' ? text : std::string_view(&character, 1);
    return result;
}

std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) text.append(text.empty() ? "" : separator).append(piece);
    return text;
}

std::string whereClause(const std::vector<std::string>& conditions) {
    return conditions.empty() ? "" : " WHERE " + joined(conditions, " AND ");
}

/// Nested by halves: SQLite takes no expression deeper than 1000, and each OR of a plain chain adds a level.
std::string anyOf(std::span<const std::string> conditions) {
    // The list must not be empty, since halving nothing would recurse without end. Three
    // conditions a, b and c give (a OR (b OR c)); the outer brackets let the result stand beside
    // an AND.
    if (conditions.size() == 1) return conditions.front();
    const std::size_t half = conditions.size() / 2;
    return '(' + anyOf(conditions.first(half)) + " OR " + anyOf(conditions.subspan(half)) + ')';
}

std::string quoted(std::u16string_view name, Dialect dialect) {
    if (name.find(u'\0') != name.npos) throwError(E_INVALIDARG, u"A name holds a NUL character.");
    std::string text(1, dialect.quote);
    // A quote character within the name is doubled, so that it does not end the name: a"b becomes
    // "a""b".
    for (const char character : toUtf8(name)) text.append(character == dialect.quote ? 2 : 1, character);
    return text + dialect.quote;
}

std::string aliasOf(std::size_t table) { return "t" + std::to_string(table + 1); }

/// Given none, SQLite would look among the temporary tables first.
std::u16string ownerOf(const TableName& table, Dialect dialect) {
    return table.owner.empty() && dialect.product == Product::SQLite ? u"main" : table.owner;
}

std::string tableSql(const TableName& table, std::size_t index, Dialect dialect) {
    const std::u16string owner = ownerOf(table, dialect);
    return (owner.empty() ? "" : quoted(owner, dialect) + '.') + quoted(table.name, dialect) + ' ' + aliasOf(index);
}

// The pattern lets a type wrap its column: "typeof(@) = 'blob'" on column v of the first table
// gives typeof(t1."v") = 'blob' when the quote is a double one.
std::string columnSql(const Column& column, Dialect dialect, std::string_view pattern = "@") {
    return filledIn(pattern, aliasOf(column.table) + '.' + quoted(column.name, dialect));
}

const char* operatorOf(HxTableJoinTypeEnum type) {
    switch (type) {
        case hxTableJoinGreater: return " > ";
        case hxTableJoinLess: return " < ";
        case hxTableJoinGreaterOrEqual: return " >= ";
        case hxTableJoinLessOrEqual: return " <= ";
        case hxTableJoinNotEqual: return " <> ";
        // Join types without a case of their own compare for equality.
        default: return " = ";
    }
}

const char* keywordOf(const JoinStep& step) {
    // keepsEarlier is about the tables already written to the left of this step, keepsOwn about
    // the step's own table.
    if (step.keepsEarlier) return step.keepsOwn ? " FULL JOIN " : " LEFT JOIN ";
    return step.keepsOwn ? " RIGHT JOIN " : " JOIN ";
}

bool contains(const JoinChain& chain, const Column& column) {
    return std::ranges::any_of(chain, [&](const JoinStep& step) { return step.table == column.table; });
}

// A range without either end takes in every value, so the whole filter is left out of the SQL, and
// its other ranges no longer matter.
bool keepsEveryRow(const Filter& filter) {
    return std::ranges::any_of(filter.ranges, [](const Range& range) { return !range.lower && !range.upper; });
}

/// Values are bound as the text is written, so no piece may be written before one that precedes it.
class Writer {
public:
    Writer(const Selection& selection, Dialect dialect) : m_selection(selection), m_dialect(dialect) {}

    std::vector<odbc::Command> write() {
        std::string sql = "SELECT DISTINCT " + columnList();
        sql += body();
        sql += " ORDER BY " + orderList();
        // Other databases may not know LIMIT. RowsetReader counts the rows against the same limit,
        // so the result ends there in either case.
        if (m_selection.limit > 0 && m_dialect.product != Product::Other) {
            sql += " LIMIT " + std::to_string(m_selection.limit);
        }
        if (m_dialect.product != Product::SQLite || m_values.empty()) return {{sql, m_values}};

        // The numbers start at 1, as those from bind do: two values give (1, ?), (2, ?).
        std::vector<std::string> rows;
        while (rows.size() < m_values.size()) rows.push_back('(' + std::to_string(rows.size() + 1) + ", ?)");
        return {{std::string(kCreateValues)}, {std::string(kStoreValues) + joined(rows, ", "), m_values}, {sql}};
    }

private:
    std::string columnList() const {
        std::vector<std::string> list;
        list.reserve(m_selection.columns.size());
        for (const Column& column : m_selection.columns) {
            list.push_back(columnSql(column, m_dialect, column.type.shown));
        }
        return joined(list, ", ");
    }

    std::string orderList() const {
        std::vector<std::string> list;
        list.reserve(m_selection.columns.size());
        for (const Column& column : m_selection.columns) {
            const ColumnType& type = column.type;
            // Without an ordering of its own, a column is sorted by exactly the text it has in the
            // select list. With SELECT DISTINCT, PostgreSQL refuses to order by an expression that
            // is not in that list.
            list.push_back(columnSql(column, m_dialect, type.ordered.empty() ? type.shown : type.ordered));
        }
        // Needs at least one column in the selection.
        if (m_selection.descending) list.front() += " DESC";
        return joined(list, ", ");
    }

    /// Chains that no join connects give every combination of their rows. One that gives no column then matters
    /// only by having a row at all, which is much cheaper to ask.
    std::string body() {
        std::vector<JoinChain> chains = planJoins(m_selection.tables.size(), m_selection.joins);
        const auto others = std::ranges::stable_partition(chains, [&](const JoinChain& chain) {
            return std::ranges::any_of(m_selection.columns,
                                       [&](const Column& column) { return contains(chain, column); });
        });
        // A view into `chains`, as `others` is, so the vector must not change from here on.
        const std::span<const JoinChain> shown(chains.begin(), others.begin());

        std::vector<std::string> sources;
        for (const JoinChain& chain : shown) {
            // Joins are read from left to right. Without the brackets, an outer join in a later
            // chain would take the chains before it as part of its left side and keep or drop
            // other rows.
            sources.push_back(filledIn(shown.size() > 1 && chain.size() > 1 ? "(@)" : "@", chainSql(chain)));
        }
        // Built only after the sources: chainSql has by then bound the values of the table
        // filters, whose placeholders stand earlier, in the FROM clause.
        std::vector<std::string> conditions = conditionsOn(shown, m_selection.filters);
        for (const JoinChain& chain : others) {
            // The chain gets a statement of its own because C++ does not fix which operand of a +
            // is evaluated first, and the chain's values must be bound before those of its WHERE
            // clause.
            std::string rows = chainSql(chain);
            rows += whereClause(conditionsOn({&chain, 1}, m_selection.filters));
            conditions.push_back("EXISTS (SELECT 1 FROM " + rows + ')');
        }
        return " FROM " + joined(sources, " CROSS JOIN ") + whereClause(conditions);
    }

    std::string chainSql(const JoinChain& chain) {
        std::string sql = filteredTable(chain.front().table);
        // The first step only begins the chain; the join data of the later ones links them to what
        // is already written.
        for (const JoinStep& step : std::span(chain).subspan(1)) {
            std::vector<std::string> comparisons;
            for (const Join* join : step.joins) {
                for (const Link& link : join->links) {
                    // The source stays on the left whichever table comes first in the chain, so a
                    // "greater" join means that the source is greater than the target.
                    comparisons.push_back(columnSql(link.source, m_dialect) + operatorOf(join->type) +
                                          columnSql(link.target, m_dialect));
                }
            }
            sql += keywordOf(step) + filteredTable(step.table) + " ON ";
            // An outer join needs an ON clause even if there is nothing to compare.
            sql += comparisons.empty() ? "1 = 1" : joined(comparisons, " AND ");
        }
        return sql;
    }

    /// In the WHERE clause, a table's filters would also drop the rows that an outer join is to keep.
    std::string filteredTable(std::size_t table) {
        const std::string whole = tableSql(m_selection.tables[table], table, m_dialect);
        // A chain of this one table makes conditionsOn pick out the filters on its columns.
        const JoinChain alone{{table}};
        const std::string where = whereClause(conditionsOn({&alone, 1}, m_selection.tableFilters));
        // The subquery takes the same alias outside as the table has inside, as in (SELECT * FROM
        // "a" t1 WHERE t1."b" = ?) t1, so columns are written alike in both places.
        return where.empty() ? whole : "(SELECT * FROM " + whole + where + ") " + aliasOf(table);
    }

    std::vector<std::string> conditionsOn(std::span<const JoinChain> chains, const std::vector<Filter>& filters) {
        std::vector<std::string> conditions;
        for (const Filter& filter : filters) {
            const auto hasColumn = [&](const JoinChain& chain) { return contains(chain, filter.column); };
            // keepsEveryRow also guards condition: two missing ends compare equal there, and
            // isOneValue would then read a lower bound that does not exist.
            if (std::ranges::any_of(chains, hasColumn) && !keepsEveryRow(filter)) {
                conditions.push_back(condition(filter));
            }
        }
        return conditions;
    }

    std::string condition(const Filter& filter) {
        const ColumnType& type = filter.column.type;
        const std::string column = columnSql(filter.column, m_dialect, type.compared);
        const auto isOneValue = [](const Range& range) { return range.lower == range.upper && range.lower->inclusive; };

        std::vector<std::string> values;
        // Single values are bound ahead of the ranges because their text comes first. The ranges
        // 1, 5 to 9 and 3, with inclusive ends, give c IN (1, 3) OR c >= 5 AND c <= 9, bound in
        // the order 1, 3, 5, 9.
        for (const Range& range : filter.ranges) {
            if (isOneValue(range)) values.push_back(bind(range.lower->value, type));
        }
        std::vector<std::string> alternatives;
        if (values.size() == 1) alternatives.push_back(column + " = " + values.front());
        if (values.size() > 1) alternatives.push_back(column + " IN (" + joined(values, ", ") + ')');
        for (const Range& range : filter.ranges) {
            if (!isOneValue(range)) alternatives.push_back(rangeCondition(column, range, type));
        }
        // No comparison is true for NULL, so it needs a test of its own, made on the bare column.
        if (filter.keepsNull) alternatives.push_back(columnSql(filter.column, m_dialect) + " IS NULL");
        return anyOf(alternatives);
    }

    std::string rangeCondition(const std::string& column, const Range& range, const ColumnType& type) {
        std::vector<std::string> sides;
        const auto addSide = [&](const std::optional<Bound>& bound, const char* comparison) {
            if (bound) {
                sides.push_back(column + comparison + (bound->inclusive ? "= " : " ") + bind(bound->value, type));
            }
        };
        addSide(range.lower, " >");
        addSide(range.upper, " <");
        // No brackets are needed, since AND binds tighter than the OR that anyOf may put around
        // it.
        return joined(sides, " AND ");
    }

    std::string bind(const odbc::Value& value, const ColumnType& type) {
        m_values.push_back(value);
        // The size after the push is the value's number, so the first value is 1.
        if (m_dialect.product == Product::SQLite) return filledIn(kStoredValue, std::to_string(m_values.size()));
        if (m_dialect.product == Product::Other) return "?";
        // Left to itself, PostgreSQL reads a value as one of the column's type, which may not have room for it.
        if (std::holds_alternative<std::string>(value)) return filledIn(type.boundText, "?");
        return std::holds_alternative<double>(value) ? "CAST(? AS float8)" : "CAST(? AS bigint)";
    }

    const Selection& m_selection;
    Dialect m_dialect;
    std::vector<odbc::Value> m_values;
};

}  // namespace

std::vector<odbc::Command> selectionSql(const Selection& selection, Dialect dialect) {
    return Writer(selection, dialect).write();
}

odbc::Command emptyTableSql(const TableName& table, Dialect dialect) {
    return {"SELECT * FROM " + tableSql(table, 0, dialect) + " WHERE 1 = 0"};
}

odbc::Command declaredTypesSql(const TableName& table) {
    // The x variant also lists generated columns, which the plain table_info leaves out; hidden =
    // 1 marks the hidden columns of virtual tables. The names are arguments of a function here, so
    // they are bound as text and not quoted.
    return {"SELECT name, type FROM pragma_table_xinfo(?, ?) WHERE hidden <> 1 ORDER BY cid",
            {toUtf8(table.name), toUtf8(ownerOf(table, kSqlite))}};
}

odbc::Command binaryDataSql(const TableName& table, const Column& column) {
    // The table is written under the index that the column carries, so both get the same alias: t3
    // for index 2.
    return {"SELECT 1 FROM " + tableSql(table, column.table, kSqlite) + " WHERE " +
            columnSql(column, kSqlite, "typeof(@) = 'blob'") + " LIMIT 1"};
}

}  // namespace hxlov::engine
