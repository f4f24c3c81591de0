/*
 * Checks how the values given to a report's parameters decide which rows it keeps, on each kind of
 * database in kEveryDatabase. For the table of cases, kept() builds a fresh report with one
 * parameter, sets the answer through the parameter controller and only then reads the rows. The
 * last test holds on to one report and changes its values, to follow a parameter from missing to
 * set and back to missing.
 */
#include "test_report.h"

namespace hxlov::test {
namespace {

constexpr auto kOpen = hxRangeValueBoundTypeNoBound;
constexpr auto kOut = hxRangeValueBoundTypeExclusive;
constexpr auto kIn = hxRangeValueBoundTypeInclusive;

// The single values in besides go into the same list as the range, and a row is kept if it matches
// either.
CComPtr<IOHXValues> range(const Value& begin, HxRangeValueBoundTypeEnum lower, const Value& end,
                          HxRangeValueBoundTypeEnum upper, const std::vector<Value>& besides = {}) {
    auto list = values(besides);
    throwIfFailed(list->AddRangeValue(begin, lower, end, upper));
    return list;
}

Value date(const char* text) { return changeType(Value(text), VT_DATE); }

class Parameters : public EngineOnEachDatabase {
protected:
    /// The ids of the rows that the values keep, as one text.
    std::string kept(const char* columnName, HxFieldValueTypeEnum type, IOHXValues* answer) const {
        TestReport report(*m_database);
        report.table("t", "t", {parameter("P", columnName, type)}).level({"t.id"});
        if (report.parameters()->SetCurrentValues(nullptr, bstr("P"), answer) == E_INVALIDARG) return "refused";
        std::string ids;
        // Each id has one digit, so "14" means rows 1 and 4. An empty text means that the answer
        // was accepted but matched nothing, unlike "refused".
        for (const Row& row : report.rows({"t.id"})) ids += row.back();
        return ids;
    }

    // Row 3 has an empty word and row 4 a NULL one, to keep the two apart. The time in row 2 has a
    // fraction of a second, and day holds dates as plain text.
    const std::unique_ptr<Database> m_database = openDatabase(GetParam(), R"(
        CREATE TABLE t (id INTEGER, word TEXT, price NUMERIC(6, 2), seen TIMESTAMP, day TEXT);
        INSERT INTO t VALUES (1, 'ant', 0.1, '2024-01-31 00:00:00', '2024-01-31'),
                             (2, 'bee', 9.5, '2024-01-31 18:00:00.5', '2024-02-01'),
                             (3, '', 10, '2024-02-01 00:00:00', '2024-12-01'),
                             (4, NULL, NULL, NULL, NULL))");
};

// A date parameter on a timestamp works by whole days: 2024-01-31 keeps row 2 at 18:00 too, and
// excluding that day as the lower bound leaves only row 3. A date and time parameter starts right
// after midnight, which drops row 1, yet its inclusive end of 18:00:00 still keeps the half second
// in row 2.
TEST_P(Parameters, ValuesAndRangesKeepTheirRows) {
    constexpr auto kText = hxFieldValueTypeStringField;
    constexpr auto kNumber = hxFieldValueTypeNumberField;
    constexpr auto kDate = hxFieldValueTypeDateField;
    constexpr auto kMoment = hxFieldValueTypeDateTimeField;
    const Value null = CComVariant(VT_NULL);
    // The text with a quote is compared as a value and adds no row. A null in the list adds row 4,
    // and Value::any() keeps all rows, even that one. The number 3.5 must not be rounded to match
    // an id. A null end is accepted with no bound but refused with an inclusive one. A range from
    // 2 to 2 without its ends is valid and empty.
    const std::tuple<const char*, HxFieldValueTypeEnum, CComPtr<IOHXValues>, const char*> cases[] = {
        {"word", kText, values({"ant", "bee", "x' OR 1=1 --"}), "12"},
        {"word", kText, values({""}), "3"},
        {"word", kText, values({null, "ant"}), "14"},
        {"word", kText, values({"ant", Value::any()}), "1234"},
        {"word", kText, range("a", kIn, "b", kOut), "1"},
        {"word", kNumber, range(9, kIn, 10, kIn), "refused"},
        {"id", kNumber, values({2.0, 3.5, -1.0}), "2"},
        {"id", kNumber, range(1, kOut, 3, kIn), "23"},
        {"id", kNumber, range(2, kOut, 2, kOut), ""},
        {"id", kNumber, range(null, kOpen, 1.5, kIn, {4}), "14"},
        {"id", kNumber, range(null, kIn, 2, kIn), "refused"},
        {"id", kText, values({"abc"}), "refused"},
        {"price", kNumber, values({0.1}), "1"},
        {"price", kNumber, range(0.1, kOut, 10, kOut), "2"},
        {"seen", kDate, values({date("2024-01-31")}), "12"},
        {"seen", kDate, range(date("2024-01-31"), kOut, null, kOpen), "3"},
        {"seen", kMoment, range(date("2024-01-31"), kOut, date("2024-01-31 18:00:00"), kIn), "2"},
        {"day", kDate, range(date("2024-02-01"), kIn, date("2024-12-01"), kIn),
         GetParam() == DatabaseKind::SQLite ? "23" : "refused"},
    };
    for (const auto& test : cases) {
        // The loop variable must stay a reference, since subtracting the array from its address
        // gives the number of the case.
        const auto& [columnName, type, answer, expected] = test;
        EXPECT_EQ(kept(columnName, type, answer), expected) << "case " << &test - cases;
    }
}

TEST_P(Parameters, OneWithoutAValueIsAskedForOnceAndFiltersEveryTableThatHasIt) {
    TestReport report(*m_database);
    // Both tables have a parameter called word, which gets one answer for both. Fixed brings its
    // own values and needs none.
    report.table("t", "a", {parameter("word"), parameter("Fixed", "id", hxFieldValueTypeNumberField, {1, 2})});
    report.table("t", "b", {parameter("word")}).level({"a.id", "b.id"});
    const auto controller = report.parameters();
    const auto set = [&](const char* name, const std::vector<Value>& list) {
        return controller->SetCurrentValues(nullptr, bstr(name), values(list));
    };
    EXPECT_HR(report.attempt({"a.id"}), kParameterValuesMissing);

    EXPECT_OK(set("word", {"bee", ""}));
    // The answer matches rows 2 and 3 in both tables, but Fixed limits a to ids 1 and 2, so a
    // keeps only row 2 while b keeps both.
    EXPECT_EQ(report.rows({"a.id", "b.id"}), (Rows{{"2", "2"}, {"2", "3"}}));
    const auto asked = items(get(controller, &IParameterController::GetParameterFields, nullptr));
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(get(asked[0], &IOHXField::get_Name), u"word");

    // A parameter with values of its own takes no others, and an unknown name is an error too.
    EXPECT_HR(set("Fixed", {3}), E_INVALIDARG);
    EXPECT_HR(set("absent", {3}), E_INVALIDARG);
    // An empty list is accepted and takes the answer back, so the report lacks its value again.
    EXPECT_OK(set("word", {}));
    EXPECT_HR(report.attempt({"a.id"}), kParameterValuesMissing);
}

INSTANTIATE_TEST_SUITE_P(, Parameters, kEveryDatabase, testing::PrintToStringParamName());

}  // namespace
}  // namespace hxlov::test
