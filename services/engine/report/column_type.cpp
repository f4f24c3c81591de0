/*
 * Decides with which SQL a column is shown, compared and ordered, and how a bound text is read.
 * columnTypeOf goes by words in the declared type on SQLite, by the type's name and field on
 * PostgreSQL, and by the field alone elsewhere. comparedAs may then replace the type of a loosely
 * typed column to suit a parameter, and variantTypeOf tells which VARIANT a field becomes. The
 * pieces of SQL are views of literals, so a ColumnType can be copied freely.
 */
#include "report/column_type.h"

#include "win32/text.h"

namespace hxlov::engine {
namespace {

// SQLite's cells may hold anything. Whatever is not of the declared type arrives in a form that cannot be read as one
// that is, and never as NULL. Its driver would round a double to 15 digits, which quote() does not.
constexpr std::string_view kSqliteMoment = "substr(strftime('%Y-%m-%d %H:%M:%f', @), 1, 19)";
// strftime gives NULL for what it cannot read, and the cell then arrives with a mark in front:
// 'soon' as '?soon'. A real NULL stays NULL, because '?' || NULL is NULL too.
constexpr std::string_view kSqliteMomentShown = "coalesce(strftime('%Y-%m-%d %H:%M:%f', @), '?' || @)";
// Other values pass unchanged, and cellValue then accepts only "0" and "1".
constexpr std::string_view kSqliteTruth =
    "CASE WHEN lower(@) IN ('t', 'true') THEN 1 WHEN lower(@) IN ('f', 'false') THEN 0 ELSE @ END";
// A blob is left alone, since the cast would merely take its bytes for text.
constexpr std::string_view kSqliteText = "CASE typeof(@) WHEN 'blob' THEN @ ELSE CAST(@ AS TEXT) END";

// Shown with milliseconds but compared without: 19 characters of '2024-05-01 10:20:30.500' leave
// '2024-05-01 10:20:30'.
constexpr ColumnType kSqliteDate{hxFieldValueTypeDateField, Storage::Written, kSqliteMomentShown, kSqliteMoment};
constexpr ColumnType kSqliteDateTime{hxFieldValueTypeDateTimeField, Storage::Written, kSqliteMomentShown,
                                     kSqliteMoment};
// The fixed date in front makes a time into a moment that strftime can read. A cell that has a
// date of its own becomes unreadable this way and is shown with '?'. The comparison keeps the 8
// characters of '10:20:30'.
constexpr ColumnType kSqliteTime{hxFieldValueTypeTimeField, Storage::Written,
                                 "coalesce(strftime('%H:%M:%f', '2000-01-01 ' || @), '?' || @)",
                                 "substr(strftime('%H:%M:%f', '2000-01-01 ' || @), 1, 8)"};
constexpr ColumnType kSqliteBoolean{hxFieldValueTypeBooleanField, Storage::Strict, kSqliteTruth, kSqliteTruth};
// quote() writes a NULL as the word NULL, which nullif turns back into a real one. A text cell
// comes in quotation marks and so fails to parse as a number. Ordering uses the bare column,
// because as texts '10' would come before '9'.
constexpr ColumnType kSqliteNumber{hxFieldValueTypeNumberField, Storage::Strict, "nullif(quote(@), 'NULL')", "@", "@"};
constexpr ColumnType kSqliteDecimal{hxFieldValueTypeDecimalField, Storage::Floating, kSqliteText, "@", "@"};
constexpr ColumnType kSqliteCurrency{hxFieldValueTypeCurrencyField, Storage::Floating, kSqliteText, "@", "@"};
constexpr ColumnType kSqliteString{hxFieldValueTypeStringField, Storage::Loose};
// Compared as text but ordered by the bare column, so that numbers among the cells sort as
// numbers.
constexpr ColumnType kSqliteUntyped{hxFieldValueTypeStringField, Storage::Untyped, kSqliteText, kSqliteText, "@"};

/// As in SQLite's own rules, the first of these words that the declared type contains decides.
constexpr std::pair<std::u16string_view, ColumnType> kSqliteTypes[] = {
    {u"bigint", {hxFieldValueTypeInt64sField}},
    {u"int8", {hxFieldValueTypeInt64sField}},
    {u"smallint", {hxFieldValueTypeInt16sField}},
    {u"int", {hxFieldValueTypeInt32sField}},
    {u"char", kSqliteString},
    {u"clob", kSqliteString},
    {u"text", kSqliteString},
    {u"blob", {hxFieldValueTypeBlobField}},
    {u"real", kSqliteNumber},
    {u"floa", kSqliteNumber},
    {u"doub", kSqliteNumber},
    {u"bool", kSqliteBoolean},
    {u"datetime", kSqliteDateTime},
    {u"timestamp", kSqliteDateTime},
    {u"date", kSqliteDate},
    {u"time", kSqliteTime},
    {u"money", kSqliteCurrency},
    {u"currency", kSqliteCurrency},
    {u"dec", kSqliteDecimal},
    {u"num", kSqliteDecimal},
};

// The first match wins, so a longer word must stand in the table before one that it contains:
// "bigint" before "int", "datetime" before "date" and "time". VARCHAR(20) is found by "char". A
// declared type with none of the words is Untyped.
ColumnType sqliteType(const std::string& declared) {
    const std::u16string name = toLower(toUtf16(declared));
    for (const auto& [word, type] : kSqliteTypes) {
        if (name.find(word) != name.npos) return type;
    }
    return kSqliteUntyped;
}

// Dates come as the server's text, because the driver turns "infinity" and the years BC into other dates. A DATE
// tells milliseconds apart, and no more.
ColumnType postgresType(const odbc::ColumnDescription& column) {
    constexpr std::string_view kAsText = "CAST(@ AS text)";
    constexpr std::string_view kAsNumeric = "CAST(@ AS numeric)";
    constexpr std::string_view kAsTimestamp = "CAST(@ AS timestamp)";
    constexpr Storage kStrict = Storage::Strict;
    const std::string& name = column.typeName;

    // Tested by name, ahead of the field. The text of a money value has a currency sign and
    // separators that follow the server's locale, and a numeric's has not.
    if (name == "money") return {hxFieldValueTypeCurrencyField, kStrict, kAsNumeric, kAsNumeric, {}, kAsNumeric};
    switch (const HxFieldValueTypeEnum field = column.type) {
        case hxFieldValueTypeStringField:
            if (name == "text" || name == "varchar" || name == "char") return {field};
            // Other types that arrive as strings are cast, so that they compare by the rules of
            // text and not by their own.
            return {field, kStrict, kAsText, kAsText};
        case hxFieldValueTypeNumberField:
            // Widened directly, the float4 that is shown as 0.1 would compare as 0.10000000149.
            return {field, kStrict, "@", name == "float4" ? "CAST(CAST(@ AS text) AS float8)" : "@"};
        // The bound text is cast so that the comparison is one of numbers, in which 1.50 equals
        // 1.5.
        case hxFieldValueTypeDecimalField: return {field, kStrict, "@", "@", {}, kAsNumeric};
        // The cast makes true 1 and false 0 for comparisons.
        case hxFieldValueTypeBooleanField: return {field, kStrict, "@", "CAST(@ AS integer)"};
        // Bound as a timestamp so that a time of day in the parameter still counts: the date
        // 2024-05-01 is less than 2024-05-01 10:00.
        case hxFieldValueTypeDateField: return {field, kStrict, kAsText, "@", {}, kAsTimestamp};
        case hxFieldValueTypeTimeField:
            // Cuts the microseconds off, 10:20:30.123456 to 10:20:30.123, in what is shown; the
            // comparison uses the full value.
            return {field, kStrict, "CAST(date_trunc('milliseconds', @) AS text)", "@", {}, "CAST(@ AS time)"};
        case hxFieldValueTypeDateTimeField:
            // The inner cast comes first, so a value with a time zone is shown in the session's
            // zone and without an offset.
            return {field,        kStrict, "CAST(date_trunc('milliseconds', CAST(@ AS timestamp)) AS text)",
                    kAsTimestamp, {},      kAsTimestamp};
        default: return {field};
    }
}

}  // namespace

ColumnType columnTypeOf(odbc::Product product, const odbc::ColumnDescription& column) {
    if (product == odbc::Product::SQLite) return sqliteType(column.typeName);
    if (product == odbc::Product::PostgreSQL) return postgresType(column);
    return {column.type};
}

ColumnType comparedAs(const ColumnType& type, HxFieldValueTypeEnum wanted) {
    // In this file only sqliteType gives Loose or Untyped, which is why SQLite's types can be
    // returned below.
    if (type.storage != Storage::Loose && type.storage != Storage::Untyped) return type;
    switch (variantTypeOf(wanted)) {
        case VT_EMPTY:
        case VT_BSTR: return type;
        // A wanted date also gets the type with a time, so '2024-05-01' is compared as '2024-05-01
        // 00:00:00'.
        case VT_DATE: return wanted == hxFieldValueTypeTimeField ? kSqliteTime : kSqliteDateTime;
        case VT_BOOL: return kSqliteBoolean;
        // What remains is mostly numbers. An Untyped column is then compared by its bare value,
        // while a Loose one stays a text.
        default: return type.storage == Storage::Untyped ? kSqliteDecimal : type;
    }
}

// Unsigned fields of 16 and 32 bits take the next larger signed type, as 65535 does not fit VT_I2.
// For 64 bits there is none, so cellValue gives nothing for a number above the range of VT_I8.
VARENUM variantTypeOf(HxFieldValueTypeEnum field) noexcept {
    switch (field) {
        case hxFieldValueTypeInt8sField:
        case hxFieldValueTypeInt8uField:
        case hxFieldValueTypeInt16sField: return VT_I2;
        case hxFieldValueTypeInt16uField:
        case hxFieldValueTypeInt32sField: return VT_I4;
        case hxFieldValueTypeInt32uField:
        case hxFieldValueTypeInt64sField:
        case hxFieldValueTypeInt64uField: return VT_I8;
        case hxFieldValueTypeNumberField: return VT_R8;
        case hxFieldValueTypeCurrencyField: return VT_CY;
        case hxFieldValueTypeDecimalField: return VT_DECIMAL;
        case hxFieldValueTypeBooleanField: return VT_BOOL;
        case hxFieldValueTypeDateField:
        case hxFieldValueTypeTimeField:
        case hxFieldValueTypeDateTimeField: return VT_DATE;
        case hxFieldValueTypeStringField:
        case hxFieldValueTypeTransientMemoField:
        case hxFieldValueTypePersistentMemoField: return VT_BSTR;
        // Blobs end here, and cellValue gives nothing for them.
        default: return VT_EMPTY;
    }
}

}  // namespace hxlov::engine
