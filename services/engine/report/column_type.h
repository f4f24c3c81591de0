// What a database's column holds, and how SQL must read it so that its values arrive and compare exactly.

#pragma once

#include <string_view>

#include "hxlov/report_objects.h"
#include "odbc/statement.h"

namespace hxlov::engine {

/// How the database keeps the values, where the field's type does not say it all.
enum class Storage {
    Strict,    ///< As the type says.
    Floating,  ///< A decimal that is kept as a double, or as an integer when it is whole.
    Written,   ///< A date or time that is kept as a text, and compared as a text of whole seconds.
    Loose,     ///< A text, though programs also keep dates in such a column.
    Untyped,   ///< Anything; it is shown as text.
};

/// In each piece of SQL, "@" stands for the column.
struct ColumnType {
    HxFieldValueTypeEnum field = hxFieldValueTypeStringField;
    Storage storage = Storage::Strict;
    std::string_view shown = "@";
    std::string_view compared = "@";
    std::string_view ordered = {};     ///< When it is not `shown`.
    std::string_view boundText = "@";  ///< Here "@" is a text that the column is compared with.
};

/// On SQLite only the name of the declared type counts.
ColumnType columnTypeOf(odbc::Product product, const odbc::ColumnDescription& column);

/// The type under which a column is compared with a parameter of the type `wanted`: mostly its own, but the dates in
/// a Loose column are compared as dates, and so are the dates and numbers in an Untyped one.
ColumnType comparedAs(const ColumnType& type, HxFieldValueTypeEnum wanted);

/// What a value of that field is handed out as; VT_EMPTY when it cannot be.
VARENUM variantTypeOf(HxFieldValueTypeEnum field) noexcept;

struct Column {
    std::size_t table = 0;  ///< Its index among the report's tables.
    std::u16string name;
    ColumnType type{};

    bool operator==(const Column& other) const noexcept { return table == other.table && name == other.name; }
};

}  // namespace hxlov::engine
