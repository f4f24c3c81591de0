/*
 * Compares the rows of reports with joined tables against hand-written SQL on the same database,
 * for each kind in kEveryDatabase. A test takes the three tables from report(), adds joins, and
 * passes the result to expectRowsOf() with the matching FROM clause. Tests of aliases, unjoined
 * tables and parameters build their own reports and state the expected rows directly.
 */
#include "test_report.h"

namespace hxlov::test {
namespace {

class Joins : public EngineOnEachDatabase {
protected:
    /// Tables a, b and c, and one level that has all their names.
    TestReport report() const {
        return TestReport(*m_database).table("a").table("b").table("c").level({"a.name", "b.name", "c.name"});
    }

    void expectRowsOf(const TestReport& built, const std::string& from) const {
        // DISTINCT and the sort give the SQL the shape of the report's single level, which shows
        // each combination of names once and in order. An empty result fails the test, because two
        // empty sides would agree without proving anything.
        const Rows expected =
            m_database->run("SELECT DISTINCT a.name, b.name, c.name FROM " + from + " ORDER BY 1, 2, 3");
        EXPECT_FALSE(expected.empty()) << from;
        EXPECT_EQ(built.rows({"a.name", "b.name", "c.name"}), expected) << from;
    }

    // The ids overlap only in part, so the join types give different rows: a1 has no partner in b,
    // and b4 has none in a. The table vacant stays empty on purpose.
    const std::unique_ptr<Database> m_database = openDatabase(GetParam(), R"(
        CREATE TABLE a (id INTEGER, up INTEGER, name TEXT);
        CREATE TABLE b (id INTEGER, up INTEGER, name TEXT);
        CREATE TABLE c (id INTEGER, up INTEGER, name TEXT);
        CREATE TABLE vacant (id INTEGER);
        INSERT INTO a VALUES (1, NULL, 'a1'), (2, 1, 'a2'), (3, 1, 'a3');
        INSERT INTO b VALUES (2, 1, 'b2'), (3, 2, 'b3'), (4, 3, 'b4');
        INSERT INTO c VALUES (2, 1, 'c2'), (3, 2, 'c3'), (4, 4, 'c4'), (5, 5, 'c5'))");
};

TEST_P(Joins, EachTypeGivesTheRowsOfHandWrittenSql) {
    const std::pair<HxTableJoinTypeEnum, std::string> types[] = {
        {hxTableJoinEqual, "JOIN b ON a.id ="},
        {hxTableJoinLeftOuter, "LEFT JOIN b ON a.id ="},
        {hxTableJoinRightOuter, "RIGHT JOIN b ON a.id ="},
        {hxTableJoinFullOuter, "FULL JOIN b ON a.id ="},
        {hxTableJoinGreater, "JOIN b ON a.id >"},
        {hxTableJoinLess, "JOIN b ON a.id <"},
        {hxTableJoinGreaterOrEqual, "JOIN b ON a.id >="},
        {hxTableJoinLessOrEqual, "JOIN b ON a.id <="},
        {hxTableJoinNotEqual, "JOIN b ON a.id <>"},
    };
    for (const auto& [type, sql] : types) {
        // Nothing joins c here, so it multiplies the rows: the equal join matches a2 with b2 and
        // a3 with b3, and the four rows of c make eight.
        expectRowsOf(report().join("a.id", "b.id", type), "a " + sql + " b.id CROSS JOIN c");
        // Here the join brings in its source, not its target.
        if (type == hxTableJoinEqual || type >= hxTableJoinGreater) {
            expectRowsOf(report().join("c.id", "b.id").join("a.id", "b.id", type),
                         "a " + sql + " b.id JOIN c ON c.id = b.id");
        }
    }
}

TEST_P(Joins, SeveralJoinsAllApply) {
    constexpr auto kLeft = hxTableJoinLeftOuter;
    // The left join keeps all of a, although b and c are joined to each other first. So a1 stays,
    // with neither a b nor a c.
    expectRowsOf(report().join("b.id", "c.id").join("a.id", "b.id", kLeft),
                 "b JOIN c ON b.id = c.id RIGHT JOIN a ON a.id = b.id");
    // Two joins between the same tables become one condition. Only a3 with b3 meets both parts,
    // since a2 and b2 have equal up values.
    expectRowsOf(report().join("a.id", "b.id").join("a.up", "b.up", hxTableJoinLess),
                 "a JOIN b ON a.id = b.id AND a.up < b.up CROSS JOIN c");
    // A right join from b to a keeps the rows of a, just as the left join from a to b does, so the
    // two agree and merge. Only a2 finds a partner, and a1 and a3 stay with NULL.
    expectRowsOf(report().join("a.id", "b.id", kLeft).join("b.up", "a.up", hxTableJoinRightOuter),
                 "a LEFT JOIN b ON a.id = b.id AND a.up = b.up CROSS JOIN c");
    // Here c is reached from both a and b, and both conditions belong to its one left join.
    expectRowsOf(report().join("a.id", "c.id", kLeft).join("a.id", "b.id").join("b.up", "c.up", kLeft),
                 "a JOIN b ON a.id = b.id LEFT JOIN c ON a.id = c.id AND b.up = c.up");
    expectRowsOf(report().join("b.id", "c.id", hxTableJoinRightOuter), "b RIGHT JOIN c ON b.id = c.id CROSS JOIN a");
}

TEST_P(Joins, ATableMeetsItselfUnderTwoAliases) {
    TestReport tree(*m_database);
    // The join names its fields in another case than the aliases and columns have, and must still
    // find them. Both a2 and a3 have up = 1, the id of a1, and the second level sorts them
    // downwards.
    tree.table("a", "parent").table("a", "child").join("PARENT.id", "child.UP");
    tree.level({"parent.name"}).level({"child.name"}, hxSortDescending);
    EXPECT_EQ(tree.rows({"child.name"}, {"name[a1]"}), column({"a3", "a2"}));
    // Both aliases have a field called name, so the bare name does not say which is meant.
    EXPECT_HR(tree.attempt({"name"}), E_INVALIDARG);

    const auto tables = items(get(get(tree.document(), &IReportDocument::get_Database), &IOHXDatabase::get_Tables));
    EXPECT_EQ(get(tables.at(1), &IOHXTable::get_Name), u"child");
    const auto first = items(get(tables.at(1), &IOHXTable::get_Fields)).at(0);
    EXPECT_EQ(get(first, &IOHXField::get_FormulaForm), u"{child.id}");
    EXPECT_EQ(get(first, &IOHXField::get_Type), hxFieldValueTypeInt32sField);

    // An alias may not differ from another by case alone, a join needs two different aliases and
    // existing fields, and a table listed under an alias no longer answers to its own name.
    EXPECT_HR(comMethod([&] { tree.table("b", "Child"); }), E_INVALIDARG);
    EXPECT_HR(comMethod([&] { tree.join("child.id", "child.up"); }), E_INVALIDARG);
    EXPECT_HR(comMethod([&] { tree.join("child.id", "parent.absent"); }), E_INVALIDARG);
    EXPECT_HR(comMethod([&] { tree.join("a.id", "parent.id"); }), E_INVALIDARG);
}

TEST_P(Joins, ATableThatNoJoinReachesCountsOnlyByHavingRows) {
    TestReport apart(*m_database);
    apart.table("a").table("b").level({"a.name"}).level({"b.name"});
    // Without a join every row of a meets every row of b, so the group a1 lists all of b. Adding
    // vacant empties the report even though no field of it is used, because a product with no rows
    // has none.
    EXPECT_EQ(apart.rows({"b.name"}, {"name[a1]"}), column({"b2", "b3", "b4"}));
    EXPECT_EQ(apart.rows({"b.name"}, {"name[none]"}), Rows{});
    EXPECT_EQ(apart.table("vacant").rows({"b.name"}), Rows{});
}

TEST_P(Joins, AParameterFiltersItsOwnTableAndNotWhatAnOuterJoinKeeps) {
    const auto among = [](const char* name, const std::vector<Value>& list) {
        return parameter(name, "name", hxFieldValueTypeStringField, list);
    };
    TestReport filtered(*m_database);
    filtered.table("a", "a", {among("A", {"a1", "a2", "a3"})}).table("b", "b", {among("B", {"b3", "b4"})});
    filtered.join("a.id", "b.id", hxTableJoinLeftOuter).level({"a.name", "b.name"});
    // The filter on b must act before the outer join. It removes b2, so a2 stays with NULL;
    // applied to the joined rows, it would remove a2 as well.
    EXPECT_EQ(filtered.rows({"a.name", "b.name"}, {"name[a2]", "name[a3]"}), (Rows{{"a2", "NULL"}, {"a3", "b3"}}));
}

INSTANTIATE_TEST_SUITE_P(, Joins, kEveryDatabase, testing::PrintToStringParamName());

}  // namespace
}  // namespace hxlov::test
