/*
 * Checks that column values reach the caller in the right variant type, and that the text of a
 * value, put into a path, finds its own row again. Each case becomes a small table with a column v
 * of the declared type and a column n that numbers the literals; expectValuesSelectTheirOwnRows
 * reads the values and then looks up each n by its value. The Types suite runs on each kind of
 * database, while OddValues covers cells and types that only SQLite or only PostgreSQL has. The
 * function expectRefused does the opposite job, for values that must end in an error.
 */
#include "databases/postgres_database.h"
#include "databases/sqlite_database.h"
#include "test_report.h"

namespace hxlov::test {
namespace {

using Types = EngineOnEachDatabase;
using OddValues = EngineOnOneDatabase;

// Both lists run in parallel: literals holds SQL text, and shown holds what the same value looks
// like when read. In the REAL, NUMERIC and MONEY cases they look alike, in the DATE case they do
// not.
struct TypeCase {
    std::string declared;
    VARTYPE type;
    Texts literals;  ///< In ascending order.
    Texts shown;
};

/// A table of its own for each call. The levels are its column v, and then n, which numbers the literals.
TestReport reportOn(const Database& database, const std::string& declared, const Texts& literals) {
    // One counter serves the whole program, giving t1, t2 and so on, so many cases can share a
    // database without their tables clashing.
    static int count = 0;
    const std::string name = "t" + std::to_string(++count);
    std::string sql = "CREATE TABLE " + name + " (v " + declared + ", n INTEGER);";
    // Inserts from the last literal to the first, so that ascending rows can only come from
    // sorting. For three literals n takes the values 2, 1 and 0.
    for (std::size_t n = literals.size(); n-- > 0;) {
        sql += "INSERT INTO " + name + " VALUES (" + literals[n] + ", " + std::to_string(n) + ");";
    }
    database.run(sql);
    return TestReport(database).table(name, "t").level({"t.v"}).level({"t.n"});
}

CComVariant valueAt(IOHXRecordBatch* batch, std::size_t index) {
    return items(get(batch, &IOHXRecordBatch::get_Record, static_cast<LONG>(index))).at(0);
}

void expectValuesSelectTheirOwnRows(const Database& database, const TypeCase& test) {
    SCOPED_TRACE(test.declared);
    const TestReport report = reportOn(database, test.declared, test.literals);
    ASSERT_EQ(report.rows({"t.v"}), column(test.shown));
    for (std::size_t n = 0; n < test.literals.size(); ++n) {
        // The variant itself is fetched, because the rows compared above hold only text and would
        // not show a wrong type.
        const CComVariant value = valueAt(report.batch({"t.v"}), n);
        EXPECT_EQ(value.vt, test.type);
        const std::string text = cellText(value.vt == VT_BOOL ? value : changeType(value, VT_BSTR));
        // The text goes into the segment as it is, even when it holds brackets, as a]/[b does.
        // Exactly one number must come back, the position of the literal.
        EXPECT_EQ(report.rows({"t.n"}, {"v[" + text + "]"}), column({std::to_string(n)})) << text;
    }
    // NULL needs a table of its own, since it has no type or text to select by.
    EXPECT_EQ(reportOn(database, test.declared, {"NULL"}).rows({"t.v"}), column({"NULL"}));
}

TEST_P(Types, ValuesComeInTheirColumnsTypeAndSelectTheirOwnRows) {
    // Literals are chosen so that a comparison as text would go wrong: 9 must come before 10. The
    // two largest BIGINT values and the two long NUMERIC values differ only in their last digit,
    // which a double would lose. Times of day fall on 1899-12-30, the zero day of VT_DATE, and the
    // shown text cuts fractions of a second without rounding up. Several strings look like SQL and
    // must still count as mere values.
    const TypeCase cases[] = {
        {"SMALLINT", VT_I2, {"-32768", "9", "10"}, {"-32768", "9", "10"}},
        {"INTEGER", VT_I4, {"-2147483648", "0"}, {"-2147483648", "0"}},
        {"BIGINT",
         VT_I8,
         {"9223372036854775806", "9223372036854775807"},
         {"9223372036854775806", "9223372036854775807"}},
        {"DOUBLE PRECISION",
         VT_R8,
         {"-1e20", "0", "0.30000000000000004", "0.300000000000001", "0.6666666666666666", "9", "10"},
         {"-1E+20", "0", "0.3", "0.300000000000001", "0.666666666666667", "9", "10"}},
        {"REAL", VT_R8, {"0.1", "2"}, {"0.1", "2"}},
        {"NUMERIC(22, 2)",
         VT_DECIMAL,
         {"-0.1", "9.5", "10", "1000000000000000000", "1000000000000000001"},
         {"-0.1", "9.5", "10", "1000000000000000000", "1000000000000000001"}},
        {"MONEY", VT_CY, {"-1.5", "999.99", "1000.25"}, {"-1.5", "999.99", "1000.25"}},
        {"BOOLEAN", VT_BOOL, {"FALSE", "TRUE"}, {"False", "True"}},
        {"DATE", VT_DATE, {"'1800-12-31'", "'2024-02-29'"}, {"1800-12-31 00:00:00", "2024-02-29 00:00:00"}},
        {"TIME",
         VT_DATE,
         {"'00:00:00'", "'09:05:00.25'", "'23:59:59.999'"},
         {"1899-12-30 00:00:00", "1899-12-30 09:05:00", "1899-12-30 23:59:59"}},
        {"TIMESTAMP",
         VT_DATE,
         {"'2024-03-07 00:00:00'", "'2024-03-07T13:05:00.9994'", "'2024-03-07 13:05:01'"},
         {"2024-03-07 00:00:00", "2024-03-07 13:05:00", "2024-03-07 13:05:01"}},
        {"VARCHAR(40)",
         VT_BSTR,
         {"''", "' a '", "'%'", "''' OR ''1''=''1'", "'?;{d}\\'", "'X''41'''", "'a]/[b'", "'\u00e9\n\U0001F600'"},
         {"", " a ", "%", "' OR '1'='1", "?;{d}\\", "X'41'", "a]/[b", "\u00e9\n\U0001F600"}},
        {"UUID", VT_BSTR, {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'"}, {"a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11"}},
    };
    const auto database = openDatabase(GetParam());
    for (const TypeCase& test : cases) expectValuesSelectTheirOwnRows(*database, test);

    // Both doubles are written as 0.3 with 15 digits. The record must carry the exact one, which
    // equals 0.1 + 0.2, while the text v[0.3] selects both rows.
    const auto doubles = reportOn(*database, "DOUBLE PRECISION", {"0.3", "0.30000000000000004"});
    EXPECT_EQ(valueAt(doubles.batch({"t.v"}), 1).dblVal, 0.1 + 0.2);
    EXPECT_EQ(doubles.rows({"t.n"}, {"v[0.3]"}), column({"0", "1"}));

    const auto integers = reportOn(*database, "INTEGER", {"2"});
    // Numbers that an INTEGER cannot hold match nothing. Neither is 2.4 rounded to 2, nor does
    // 3000000000 overflow into some other value.
    EXPECT_EQ(integers.rows({"t.n"}, {"v[2.4]", "v[3000000000]"}), Rows{});
    EXPECT_HR(integers.attempt({"t.n"}, {"v[two]"}), E_INVALIDARG);
    // The length is given because the text holds a zero character, at which a plain C string would
    // end after three characters.
    EXPECT_HR(reportOn(*database, "TEXT", {"'a'"}).attempt({"t.n"}, {std::string("v[a\0b]", 6)}), E_INVALIDARG);
}

TEST_P(Types, LongTextIsNotCut) {
    TypeCase test{"TEXT", VT_BSTR, {}, {}};
    // The texts have to be in ascending order: a run of 255 comes before one of 256, and "a" comes
    // before "~".
    for (const std::size_t length : {255, 256}) test.shown.emplace_back(length, 'a');
    // After each run of "~" comes "!", which sorts before "~", so shorter runs stay first. The
    // final é takes two bytes in UTF-8, so 252 and 253 give 255 and 256 bytes, while 253 and 254
    // give 255 and 256 characters.
    for (const std::size_t length : {252, 253, 254, 255, 8190, 300'000}) {
        test.shown.push_back(std::string(length, '~') + "!\u00e9");
    }
    for (const std::string& text : test.shown) test.literals.push_back('\'' + text + '\'');
    expectValuesSelectTheirOwnRows(*openDatabase(GetParam()), test);
}

INSTANTIATE_TEST_SUITE_P(, Types, kEveryDatabase, testing::PrintToStringParamName());

// Each cell gets its own table, so a refusal can only come from the one literal in it. The error
// must name the column and come from reading, not from creating the table.
void expectRefused(const Database& database, std::initializer_list<std::pair<const char*, const char*>> cells) {
    for (const auto& [declared, literal] : cells) {
        EXPECT_HR(reportOn(database, declared, {literal}).attempt({"t.v"}), kDatabaseError) << declared << literal;
        EXPECT_THAT(takeErrorDescription(), testing::HasSubstr("The column \"v\" holds"));
    }
}

TEST_F(OddValues, SqliteCellsOfAnotherTypeAreNeverPassedOffAsTheDeclaredOne) {
    const SqliteDatabase database;
    // SQLite lets a column hold values of other types than the declared one, so the mismatch shows
    // only when a cell is read. The last pair declares no type at all, and a blob is refused there
    // too.
    expectRefused(database, {{"INTEGER", "'12abc'"},
                             {"INTEGER", "1.5"},
                             {"INTEGER", "''"},
                             {"REAL", "'NULL'"},
                             {"BOOLEAN", "2"},
                             {"MONEY", "1.00001"},
                             {"DECIMAL", "1e-40"},
                             {"DECIMAL", "x'31'"},
                             {"DATE", "'3/4/2020'"},
                             {"DATE", "'2023-02-30'"},
                             {"DATETIME", "1700000000"},
                             {"TIME", "3600"},
                             {"TEXT", "x'41'"},
                             {"", "x'41'"}});
    // Here the declared type itself is refused, so the error blames the request and not the data.
    EXPECT_HR(reportOn(database, "BLOB", {"x'41'"}).attempt({"t.v"}), E_INVALIDARG);

    // 5000000000 does not fit in 32 bits, so this INTEGER column yields VT_I8 and not the usual
    // VT_I4.
    expectValuesSelectTheirOwnRows(database, {"INTEGER", VT_I8, {"5000000000"}, {"5000000000"}});
    expectValuesSelectTheirOwnRows(database, {"BOOLEAN", VT_BOOL, {"'false'", "1"}, {"False", "True"}});
    expectValuesSelectTheirOwnRows(database, {"DECIMAL", VT_DECIMAL, {"0.1 + 0.2"}, {"0.3"}});
    // A column without a type is read as text, but SQLite still sorts the numbers 9 and 10.5 by
    // value and before the text a.
    expectValuesSelectTheirOwnRows(database, {"", VT_BSTR, {"9", "10.5", "'a'"}, {"9", "10.5", "a"}});
}

TEST_F(OddValues, PostgresValuesThatNoVariantHoldsAreRefused) {
    const PostgresDatabase database("CREATE TYPE mood AS ENUM ('calm')");
    // The values are out of reach of VT_DATE, which starts with the year 100, or of DECIMAL, which
    // ends near 7.9e28 and keeps 28 decimals at most. An error is expected rather than a rounded
    // value.
    expectRefused(database, {{"DATE", "'0144-03-15 BC'"},
                             {"TIMESTAMP", "'infinity'"},
                             {"NUMERIC", "'NaN'"},
                             {"NUMERIC", "1e30"},
                             {"NUMERIC", "0.123456789012345678901234567891"}});

    expectValuesSelectTheirOwnRows(database, {"mood", VT_BSTR, {"'calm'"}, {"calm"}});
    expectValuesSelectTheirOwnRows(database, {"JSON", VT_BSTR, {"'[1]'"}, {"[1]"}});
    // PostgreSQL pads CHAR(3) with spaces. They stay, and the padded text must still find its row.
    expectValuesSelectTheirOwnRows(database, {"CHAR(3)", VT_BSTR, {"'a'"}, {"a  "}});
    // The offset of two hours is taken off, giving UTC. The fraction .9999 is cut, as rounding
    // would show 22:00:00.
    expectValuesSelectTheirOwnRows(
        database, {"TIMESTAMPTZ", VT_DATE, {"'2024-03-07 23:59:59.9999+02'"}, {"2024-03-07 21:59:59"}});
}

}  // namespace
}  // namespace hxlov::test
