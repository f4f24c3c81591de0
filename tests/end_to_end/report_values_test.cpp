// Lists over real databases, compared with hand-written SQL.

#include <map>

#include "databases/sqlite_database.h"
#include "hxlov/report.h"
#include "hxlov/serialization.h"
#include "report_fixture.h"
#include "support/registry.h"
#include "support/world.h"
#include "xml/object_form.h"

namespace hxlov::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Sends a list through XML and back into a new object, which knows nothing but what the XML holds.
// Either step may throw, so a test that expects a refusal wraps the call in comMethod.
CComPtr<ILOVDataSource> savedAndLoaded(ILOVDataSource* list) {
    auto loaded = create<ILOVDataSource>(CLSID_ReportLOVDataSource);
    const auto xml = SaveToXmlString(query<IXmlSerializable>(list), serializationContext());
    LoadFromXmlString(query<IXmlSerializable>(loaded), serializationContext(), xml);
    return loaded;
}

// Runs each test on every kind of database. The expected rows come from SQL that goes to the same
// database without passing through a list, so that the collation and the types are the same on
// both sides.
class ReportValues : public testing::TestWithParam<DatabaseKind> {
protected:
    static void SetUpTestSuite() { registerReportComponents(); }

    /// No comparison is to pass for want of rows on both sides.
    Rows sql(const std::string& statement) const {
        auto rows = m_database->run(statement);
        EXPECT_FALSE(rows.empty()) << statement;
        return rows;
    }

    // The order "1" means the first selected column. kTownsOfCountries begins and ends with a
    // space, so the pieces join into valid SQL. A caller without a condition passes "TRUE".
    Rows distinct(const std::string& columns, const std::string& condition, const std::string& order = "1") const {
        return sql("SELECT DISTINCT " + columns + kTownsOfCountries + "WHERE " + condition + " ORDER BY " + order);
    }

    // Each of these three members is made from the one before it, so they have to stay in this
    // order.
    std::unique_ptr<Database> m_database = openDatabase(GetParam(), kWorld);
    CComPtr<IOHXConnectionInfo> m_logon = m_database->connection();
    CComPtr<ILOVDataSource> m_list = placesList(m_logon);
};

INSTANTIATE_TEST_SUITE_P(, ReportValues, kEveryDatabase, testing::PrintToStringParamName());

TEST_P(ReportValues, CascadeFromLevelToLevel) {
    EXPECT_EQ(valuesOf(m_list, nullptr, {"Country", "Code", "Size"}), distinct("c.name, c.code, c.size", "TRUE"));
    // An empty context asks for the same as none. Size may also be asked for without Code, which
    // stands before it.
    EXPECT_EQ(valuesOf(m_list, context({}), {"Country", "Size"}), distinct("c.name, c.size", "TRUE"));

    for (const Row& country : valuesOf(m_list, nullptr, {"Country", "Code"})) {
        // The code is used here in place of the name, because a name such as Côte d'Ivoire holds a
        // quote that would end the SQL literal.
        const std::string inCountry = "c.code = '" + country[1] + "'";
        const Rows kinds = valuesOf(m_list, context({{"Country", {country[0]}}}), {"Kind"});
        EXPECT_EQ(kinds, distinct("t.kind", inCountry, "1 DESC"));
        for (const Row& kind : kinds) {
            // Town has no sort order of its own, yet its rows are compared with SQL sorted by
            // name, so the list is expected to return them in ascending order.
            EXPECT_EQ(valuesOf(m_list, context({{"Country", {country[0]}}, {"Kind", {kind[0]}}}), {"Town", "People"}),
                      distinct("t.name, t.people", inCountry + " AND t.kind = '" + kind[0] + "'"));
        }
    }
}

TEST_P(ReportValues, SeveralChoicesAreAlternativesAndTheLastLevelsComeInTurn) {
    // The rows come in one block for each kind, in the order in which the kinds were chosen. Vigo
    // is first as the only port. The cities of both countries follow in a single sorted run: Lyon,
    // Madrid, Paris. Paris has two rows in the table but appears once.
    EXPECT_EQ(valuesOf(m_list, context({{"Country", {"Spain", "France"}}, {"Kind", {"port", "city"}}}), {"Town"}),
              (Rows{{"Vigo"}, {"Lyon"}, {"Madrid"}, {"Paris"}}));
    // A value that stands for any puts no condition on the country, so the cities of all countries
    // come in one block.
    EXPECT_EQ(valuesOf(m_list, context({{"Country", {Value::any()}}, {"Kind", {"city"}}}), {"Town"}),
              distinct("t.name", "t.kind = 'city'"));
    // A level that is named but given no value selects nothing, unlike a level that is left out of
    // the context.
    EXPECT_THAT(valuesOf(m_list, context({{"Country", {}}}), {"Kind"}), IsEmpty());
    // The quotes have to reach the database as part of the text. No country bears this name, so
    // there are no rows. If the first quote ended the literal, the OR would let every row through.
    EXPECT_THAT(valuesOf(m_list, context({{"Country", {"x' OR '1'='1"}}}), {"Kind"}), IsEmpty());
}

TEST_P(ReportValues, JoinsOfEveryKindMatchTheirSql) {
    // Each row pairs a link with the SQL it has to equal. The inner joins follow their operator.
    // The left outer join is given "less" but is expected to compare for equality. Sizes 48, 28
    // and 5 each equal the people of one town, so that join gives three matched rows, plus France
    // and Antarctica without a town.
    const struct {
        QueryJoinTypeEnum type;
        QueryLinkOperatorEnum comparison;
        std::string sql;
    } joins[] = {
        {queryJoinInner, queryLinkEqual, "JOIN town t ON c.size = t.people"},
        {queryJoinInner, queryLinkNotEqual, "JOIN town t ON c.size <> t.people"},
        {queryJoinInner, queryLinkLess, "JOIN town t ON c.size < t.people"},
        {queryJoinInner, queryLinkLessOrEqual, "JOIN town t ON c.size <= t.people"},
        {queryJoinInner, queryLinkGreater, "JOIN town t ON c.size > t.people"},
        {queryJoinInner, queryLinkGreaterOrEqual, "JOIN town t ON c.size >= t.people"},
        {queryJoinLeftOuter, queryLinkLess, "LEFT JOIN town t ON c.size = t.people"},
        {queryJoinRightOuter, queryLinkEqual, "RIGHT JOIN town t ON c.size = t.people"},
        {queryJoinFullOuter, queryLinkEqual, "FULL JOIN town t ON c.size = t.people"},
    };
    for (const auto& each : joins) {
        const auto list = reportList(queryDefinition({table(m_logon, "country", "c"), table(m_logon, "town", "t")},
                                                     {join("c.size", "t.people", each.type, each.comparison)}),
                                     schema({{{"Country", "c.name"}, {{"Town", "t.name"}}}}));
        // The order is left open, since the SQL has no ORDER BY and databases differ in where they
        // put nulls.
        EXPECT_THAT(
            valuesOf(list, nullptr, {"Country", "Town"}),
            testing::UnorderedElementsAreArray(sql("SELECT DISTINCT c.name, t.name FROM country c " + each.sql)))
            << each.sql;
    }
}

TEST_P(ReportValues, ASelfJoinUsesTheOperatorOfItsLastLink) {
    // The two links differ in their operator: "not equal" on people, then "less" on name. The SQL
    // below expects "less" for both.
    const auto larger = join("a.people", "b.people", queryJoinInner, queryLinkNotEqual);
    addLink(larger, "a.name", "b.name", queryLinkLess);
    const auto list = reportList(queryDefinition({table(m_logon, "town", "a"), table(m_logon, "town", "b")}, {larger}),
                                 schema({{{"Town", "a.name"}}, {{"Larger", "b.name"}}}));

    // Lyon has 52 people. Madrid (330) and Paris (210) are larger and come later in the alphabet.
    // Vigo also comes later but has only 28, so it would appear if the first link kept its "not
    // equal".
    EXPECT_EQ(valuesOf(list, context({{"Town", {"Lyon"}}}), {"Larger"}),
              sql("SELECT DISTINCT b.name FROM town a JOIN town b ON a.people < b.people AND a.name < b.name "
                  "WHERE a.name = 'Lyon' ORDER BY 1"));
}

TEST_P(ReportValues, AValueFromARowsetSelectsItsOwnRows) {
    // These values are easily lost on a detour through text: a double that needs 17 digits, a very
    // large one, a decimal that ends in zero, times of day and a moment with a fraction of a
    // second.
    m_database->run(R"(
        CREATE TABLE reading (id INTEGER, ratio DOUBLE PRECISION, price NUMERIC(10, 2), valid BOOLEAN, day DATE,
                              hour TIME, moment TIMESTAMP);
        INSERT INTO reading VALUES (1, 0.30000000000000004, 1.50, TRUE, '2004-03-07', '09:05:00', '2004-03-07 09:05:01.25'),
                                   (2, 1e20, 19.99, FALSE, '2004-07-03', '21:05:00', '2004-03-08 00:00:00'))");
    for (const std::string column : {"ratio", "price", "valid", "day", "hour", "moment"}) {
        const auto list = reportList(queryDefinition({table(m_logon, "reading", "r")}),
                                     schema({{{"Value", "r." + column}}, {{"Id", "r.id"}}}));
        // The cursor is read by hand because valuesOf gives rows for comparison, while here the
        // value is wanted just as the record holds it.
        const auto cursor = get(list, &ILOVDataSource::GetValues, nullptr, names({"Value"}));
        std::vector<Value> chosen;
        // Going back to the first record before the end is tested keeps the loop independent of
        // where a new cursor stands.
        for (cursor->MoveFirst(); !get(cursor, &IOHXCursor::get_IsEOF); get(cursor, &IOHXCursor::MoveNext)) {
            chosen.emplace_back(items(get(cursor, &IOHXCursor::get_CurrentRecord)).front());
        }
        // The chosen values are in the cursor's order, and the ids come back in one block for each
        // value, so sorting the SQL by the same column gives the same sequence. For valid, FALSE
        // comes before TRUE, so the ids are 2 and then 1.
        EXPECT_EQ(valuesOf(list, context({{"Value", chosen}}), {"Id"}),
                  sql("SELECT id FROM reading ORDER BY " + column))
            << column;
    }
}

// A context names its levels, but levels whose columns bear the same name can be confused when it
// is read. The cases below pin down which contexts still give the right rows and which are
// refused, and what the refusal says.
TEST_P(ReportValues, LevelsThatShareAColumnGiveTheirRowsOrARefusalThatSaysWhatWorks) {
    // The names overlap on purpose. Limburg is a state in both countries, and Liège is both a
    // state and a city, so a value read on the wrong level gives other rows or none. The views
    // rename the columns, which gives the same data without any shared name.
    m_database->run(R"(
        CREATE TABLE countries (id INTEGER, name VARCHAR(20));
        INSERT INTO countries VALUES (1, 'Belgium'), (2, 'Netherlands');
        CREATE TABLE states (id INTEGER, country INTEGER, name VARCHAR(20), code VARCHAR(3));
        INSERT INTO states VALUES (10, 1, 'Limburg', 'VLI'), (11, 1, 'Liège', 'WLG'), (20, 2, 'Limburg', 'LI'),
                                  (21, 2, 'Gelderland', 'GE');
        CREATE TABLE cities (state INTEGER, name VARCHAR(20));
        INSERT INTO cities VALUES (10, 'Hasselt'), (11, 'Liège'), (20, 'Maastricht'), (21, 'Arnhem');
        CREATE VIEW countries_named AS SELECT id, name AS country FROM countries;
        CREATE VIEW states_named AS SELECT id, country, name AS state FROM states;
        CREATE VIEW cities_named AS SELECT state, name AS city FROM cities)");
    // The suffix chooses between the tables and the views over them. The aliases and the joins
    // stay the same, so only the names of the columns differ from list to list.
    const auto listOver = [&](const std::string& suffix, const std::vector<Level>& levels) {
        return reportList(
            queryDefinition({table(m_logon, "countries" + suffix, "co"), table(m_logon, "states" + suffix, "st"),
                             table(m_logon, "cities" + suffix, "ci")},
                            {join("co.id", "st.country"), join("st.id", "ci.state")}),
            schema(levels));
    };
    // All three levels show "name"; the first and the last do; none do, through the views; a level of another column
    // stands between the first two and the last.
    const std::map<std::string, CComPtr<ILOVDataSource>> lists = {
        {"all", listOver("", {{{"Country", "co.name"}}, {{"State", "st.name"}}, {{"City", "ci.name"}}})},
        {"two", listOver("", {{{"Country", "co.name"}}, {{"State", "st.code"}}, {{"City", "ci.name"}}})},
        {"none", listOver("_named", {{{"Country", "co.country"}}, {{"State", "st.state"}}, {{"City", "ci.city"}}})},
        {"coded",
         listOver("", {{{"Country", "co.name"}}, {{"State", "st.name"}}, {{"Code", "st.id"}}, {{"City", "ci.name"}}})},
        // Two levels over the very same column, with another between them or after them.
        {"again", listOver("", {{{"State", "st.name"}}, {{"Code", "st.code"}}, {{"Again", "st.name"}}})},
        {"again next", listOver("", {{{"State", "st.name"}}, {{"Again", "st.name"}}, {{"Code", "st.code"}}})},
        {"again reversed", listOver("", {{{"State", "st.name"}},
                                         {{"Code", "st.code"}},
                                         {{"Again", "st.name"}, {}, LOVDSSortOrderDescending}})},
        {"again described",
         listOver("", {{{"State", "st.name"}}, {{"Code", "st.code"}}, {{"Again", "st.name"}, {{"Id", "st.id"}}}})},
    };
    // Gives the column that a level shows, for use in the expected SQL. That SQL reads the tables
    // even for "none", whose views only rename columns. The levels State and Code depend on the
    // list: State is st.code in "two", and Code is st.id in "coded".
    const auto columnOf = [](const std::string& list, const std::string& level) -> std::string {
        if (level == "Country") return "co.name";
        if (level == "Code") return list == "coded" ? "st.id" : "st.code";
        if (level == "State") return list == "two" ? "st.code" : "st.name";
        if (level == "Again") return "st.name";
        return "ci.name";
    };
    // Joins all three tables whatever column is wanted, as the lists do, so a condition may name
    // any of them.
    const auto where = [&](const std::string& column, const std::string& condition) {
        return sql("SELECT DISTINCT " + column +
                   " FROM countries co JOIN states st ON co.id = st.country JOIN cities ci ON st.id = ci.state WHERE " +
                   condition + " ORDER BY 1");
    };

    const Value any = Value::any();
    // A case without a departure expects the rows of its blocks, one block after the other, and no
    // rows at all if it has no block. For "all" with any country and the states Liège and
    // Gelderland, the cities are Liège and then Arnhem, although Arnhem sorts first. A case with a
    // departure expects no cursor, E_INVALIDARG and that text in the error's description.
    const struct {
        const char* list;
        std::vector<Choice> choices;
        std::string wanted;
        std::vector<std::string> blocks;  ///< The condition of each block of rows, one for each value chosen last.
        const char* departure = nullptr;  ///< Refused, with this in the description.
    } cases[] = {
        // Each level above the one asked, in order: one value, several, any, two nodes side by side for one level.
        {"all", {{"Country", {"Belgium"}}}, "State", {"co.name = 'Belgium'"}},
        {"all",
         {{"Country", {"Belgium"}}, {"State", {"Limburg"}}},
         "City",
         {"co.name = 'Belgium' AND st.name = 'Limburg'"}},
        {"all", {{"Country", {"Belgium", "Netherlands"}}, {"State", {"Limburg"}}}, "City", {"st.name = 'Limburg'"}},
        {"all",
         {{"Country", {any}}, {"State", {"Liège", "Gelderland"}}},
         "City",
         {"st.name = 'Liège'", "st.name = 'Gelderland'"}},
        {"all",
         {{"Country", {"Belgium"}}, {"Country", {"Netherlands"}}, {"State", {"Limburg"}}},
         "City",
         {"st.name = 'Limburg'"}},
        {"all", {{"Country", {any}}, {"State", {"Limburg"}}, {"State", {"Limburg"}}}, "City", {"st.name = 'Limburg'"}},
        // A whole path under the level asked, which is the first.
        {"all",
         {{"Country", {"Belgium"}}, {"State", {"Limburg"}}, {"City", {"Hasselt"}}},
         "Country",
         {"co.name = 'Belgium' AND st.name = 'Limburg' AND ci.name = 'Hasselt'"}},
        // A last node without values asks for nothing, whatever it names.
        {"all", {{"Country", {}}}, "City", {}},
        {"all", {{"Country", {"Belgium"}}, {"State", {}}}, "City", {}},
        {"all", {{"State", {"Limburg"}}, {"Nowhere", {}}}, "Country", {}},
        // Read on other levels than the nodes name, or refused by the engine.
        {"all", {{"State", {"Limburg"}}}, "State", {}, "values for \"State\", which is not among Country."},
        {"all",
         {{"Country", {"Belgium"}}, {"State", {"Limburg"}}},
         "State",
         {},
         "values for \"State\", which is not among Country."},
        {"all", {{"City", {"Liège"}}}, "State", {}, "values for \"City\", which is not among"},
        {"all",
         {{"Country", {"Belgium"}}, {"State", {"Limburg"}}, {"City", {"Hasselt"}}},
         "City",
         {},
         "values for \"City\", which is not among"},
        {"all", {{"Country", {"Belgium"}}}, "Country", {}, "leaves out \"State\""},
        {"all", {{"Country", {"Belgium"}}}, "City", {}, "leaves out \"State\""},
        {"all", {{"State", {"Limburg"}}}, "City", {}, "leaves out \"Country\""},
        {"all", {{"Country", {}}, {"State", {"Limburg"}}}, "City", {}, "leaves out \"Country\", or gives it no value"},
        {"all",
         {{"State", {"Limburg"}}, {"Country", {"Belgium"}}},
         "City",
         {},
         "values for \"Country\" after those for \"State\""},
        {"all",
         {{"Countries", {"Belgium"}}},
         "State",
         {},
         "The context's node \"Countries\" (first value \"Belgium\") names no level of the list. Its levels are "
         "Country, State, City."},
        // A value that stands for any keeps every row on whichever level it is read.
        {"all", {{"State", {any}}}, "State", {"TRUE"}},
        {"all", {{"Country", {any}}, {"State", {any}}}, "State", {"TRUE"}},
        {"all",
         {{"Country", {"Belgium"}}, {"State", {any}}},
         "State",
         {},
         "values for \"State\", which is not among Country."},
        {"all", {{"State", {any, "Limburg"}}}, "State", {}, "values for \"State\", which is not among Country."},
        // The same shapes where only the first and the last level share a column, and where no level does.
        {"two", {{"Country", {"Belgium"}}}, "State", {"co.name = 'Belgium'"}},
        {"two", {{"State", {"VLI"}}}, "City", {"st.code = 'VLI'"}},
        {"two", {{"Country", {}}, {"State", {"VLI"}}}, "City", {"st.code = 'VLI'"}},
        {"two", {{"State", {"VLI"}}, {"Country", {"Belgium"}}}, "City", {"st.code = 'VLI' AND co.name = 'Belgium'"}},
        {"two",
         {{"Country", {"Belgium", "Netherlands"}}, {"State", {"VLI", "LI"}}},
         "City",
         {"st.code = 'VLI'", "st.code = 'LI'"}},
        {"two",
         {{"Country", {"Belgium"}}, {"State", {"VLI"}}, {"City", {"Hasselt"}}},
         "Country",
         {"st.code = 'VLI' AND ci.name = 'Hasselt'"}},
        {"two",
         {{"Country", {"Belgium", "Netherlands"}}, {"City", {"Hasselt", "Maastricht"}}},
         "Country",
         {"ci.name = 'Hasselt'", "ci.name = 'Maastricht'"}},
        {"two", {{"Country", {"Belgium"}}}, "Country", {}, "leaves out \"City\""},
        {"two", {{"State", {"VLI"}}, {"City", {"Hasselt"}}}, "Country", {}, "leaves out \"Country\""},
        {"two", {{"City", {"Hasselt"}}}, "State", {}, "values for \"City\", which is not among"},
        {"two",
         {{"Country", {"Belgium"}}, {"State", {"WLG"}}, {"City", {"Hasselt"}}},
         "City",
         {},
         "values for \"City\", which is not among"},
        {"none", {{"State", {"Limburg"}}}, "State", {"st.name = 'Limburg'"}},
        {"none", {{"City", {"Liège"}}}, "State", {"ci.name = 'Liège'"}},
        {"none", {{"Country", {"Belgium"}}}, "Country", {"co.name = 'Belgium'"}},
        {"none", {{"Country", {"Belgium"}}}, "City", {"co.name = 'Belgium'"}},
        {"none",
         {{"State", {"Limburg"}}, {"Country", {"Belgium"}}},
         "City",
         {"co.name = 'Belgium' AND st.name = 'Limburg'"}},
        {"none",
         {{"Country", {"Belgium"}}, {"State", {"Limburg"}}},
         "State",
         {"co.name = 'Belgium' AND st.name = 'Limburg'"}},
        {"none",
         {{"Country", {"Belgium"}}, {"State", {"Limburg"}}, {"City", {"Hasselt"}}},
         "City",
         {"ci.name = 'Hasselt'"}},
        // Where a level has several values, one of another column shows where they end.
        {"coded", {{"Country", {"Belgium"}}, {"State", {"Limburg"}}, {"Code", {10}}}, "City", {"st.id = 10"}},
        {"coded",
         {{"Country", {"Belgium", "Netherlands"}}, {"Code", {10, 20}}, {"State", {"Limburg"}}},
         "City",
         {"st.name = 'Limburg'"}},
        {"coded",
         {{"Country", {"Belgium", "Netherlands"}}, {"State", {"Limburg"}}, {"Code", {10}}},
         "City",
         {},
         "values for \"Country\" and \"State\" cannot be told apart"},
        {"coded",
         {{"Country", {"Belgium"}}, {"Code", {10}}, {"Country", {"Netherlands"}}, {"State", {"Limburg"}}},
         "City",
         {},
         "values for \"Country\" lie in two nodes apart"},
        // The engine reads the first of two levels over one column for the second, and needs values for both.
        {"again", {{"State", {"Limburg", "Liège"}}, {"Code", {"LI"}}}, "Again", {}, "leaves out \"Again\""},
        {"again", {{"State", {"Limburg"}}, {"Code", {"LI"}}}, "Again", {}, "leaves out \"Again\""},
        {"again", {{"State", {"Limburg", "Liège"}}, {"Code", {any}}}, "Again", {}, "leaves out \"Again\""},
        {"again", {{"Code", {"LI", "VLI"}}}, "Again", {"st.code = 'LI'", "st.code = 'VLI'"}},
        {"again",
         {{"State", {"Limburg", "Liège"}}, {"Code", {"LI"}}, {"Again", {any}}},
         "Again",
         {"st.name IN ('Limburg', 'Liège') AND st.code = 'LI'"}},
        {"again",
         {{"State", {"Limburg"}}, {"Code", {"VLI"}}, {"Again", {"Limburg"}}},
         "Again",
         {"st.name = 'Limburg' AND st.code = 'VLI'"}},
        {"again", {{"State", {"Limburg"}}, {"State", {"Limburg"}}}, "Again", {"st.name = 'Limburg'"}},
        {"again", {{"State", {"Limburg"}}}, "Code", {"st.name = 'Limburg'"}},
        {"again", {{"Code", {"LI"}}}, "State", {"st.code = 'LI'"}},
        {"again next", {{"State", {"Limburg", "Liège"}}, {"Code", {"LI"}}}, "Again", {}, "leaves out \"Again\""},
        {"again next", {{"Code", {"LI"}}}, "Again", {"st.code = 'LI'"}},
        {"again next",
         {{"State", {"Limburg", "Liège"}}, {"Code", {"LI"}}, {"Again", {any}}},
         "Again",
         {"st.name IN ('Limburg', 'Liège') AND st.code = 'LI'"}},
        {"again next",
         {{"State", {"Limburg", "Liège"}}, {"Again", {any}}, {"Code", {"LI"}}},
         "Again",
         {},
         "values for \"State\" and \"Again\" cannot be told apart"},
        {"again next", {{"State", {"Limburg"}}, {"Again", {any}}}, "Code", {"st.name = 'Limburg'"}},
        // Nor can it sort the second as it says.
        {"again reversed", {}, "Again", {}, "The levels State and Again show the very same column"},
        {"again reversed", {}, "State", {"TRUE"}},
    };
    // All cases share the lists, so a refused request is followed by others on the same list,
    // which have to work all the same.
    for (const auto& each : cases) {
        // Names the case in a failure message by the number of values at each node, for example
        // "all: City of Country/1 State/1".
        std::string trace = std::string(each.list) + ": " + each.wanted + " of";
        for (const Choice& choice : each.choices)
            trace += " " + choice.level + "/" + std::to_string(choice.chosen.size());
        SCOPED_TRACE(trace);
        const auto& list = lists.at(each.list);
        if (!each.departure) {
            Rows expected;
            for (const std::string& condition : each.blocks) {
                // Each block is sorted by itself and then appended. One query over all the
                // conditions would lose the order of the chosen values.
                std::ranges::copy(where(columnOf(each.list, each.wanted), condition), std::back_inserter(expected));
            }
            try {
                // A request that fails makes valuesOf throw. Catching the error here reports it
                // for this case and lets the remaining ones run.
                EXPECT_EQ(valuesOf(list, context(each.choices), {each.wanted}), expected);
            } catch (const _com_error& error) {
                ADD_FAILURE() << toUtf8(error.text());
            }
            continue;
        }
        // The request has to be refused outright, since rows read on the wrong level would look
        // like a valid answer.
        EXPECT_HR(failureOf(list, context(each.choices), {each.wanted}), E_INVALIDARG);
        const std::string description = takeErrorDescription();
        EXPECT_THAT(description, HasSubstr(each.departure));
        // The two descriptions that start with "The " stand for themselves. The others also have
        // to say which levels share a column.
        if (std::string_view(each.departure).starts_with("The ")) continue;
        // The levels depend on the list: Country and City for "two", State and Again for each list
        // whose name begins with "again", and all three for the rest. The name is a plain
        // character pointer, so it is wrapped in a string_view to compare the text and not the
        // address.
        const std::string_view shared = each.list == std::string_view("two") ? "Country, City all show the column"
                                        : std::string_view(each.list).starts_with("again")
                                            ? "State, Again all show the "
                                              "column \"name\""
                                            : "Country, State, City all show the "
                                              "column \"name\"";
        EXPECT_THAT(description, HasSubstr(shared));
    }

    // A level that holds a field which the first over its column lacks is read for itself.
    EXPECT_EQ(valuesOf(lists.at("again described"), context({{"State", {"Limburg", "Liège"}}, {"Code", {"LI"}}}),
                       {"Again", "Id"}),
              where("st.name, st.id", "st.name IN ('Limburg', 'Liège') AND st.code = 'LI'"));
}

TEST_P(ReportValues, ParametersAreAskedForAndFilterTheRows) {
    // One parameter takes several single values and the other a range, so both forms of answer
    // pass through the same request.
    const auto kinds = parameter("Kinds", "kind");
    ASSERT_OK(kinds->put_AllowMultipleValues(VARIANT_TRUE));
    const auto founded = parameter("Founded", "founded", hxFieldValueTypeDateField);
    ASSERT_OK(founded->put_ValueRangeKind(hxValueRangeKindRange));
    const auto list = placesList(m_logon, {kinds, founded});

    const auto questions = questionsOf(list);
    // The questions come in the order in which the parameters were given to the table.
    EXPECT_THAT(groupNames(questions),
                testing::ElementsAre("Parameter:Kinds;stringField;;", "Parameter:Founded;dateField;;"));
    answer(questions, "Kinds", {"city", "port"});
    // The range is open at the top and leaves out its lower bound. Bouaké was founded on
    // 1910-01-01 exactly, so it does not count. Lyon is older, and the port without a date matches
    // no range. That leaves Madrid, Paris and Vigo.
    answerRange(questions, "Founded", "1910-01-01", "", hxRangeValueBoundTypeExclusive, hxRangeValueBoundTypeNoBound);
    ASSERT_OK(list->SetMissingInfo(questions));

    EXPECT_EQ(valuesOf(list, nullptr, {"Town"}),
              distinct("t.name", "t.kind IN ('city', 'port') AND t.founded > '1910-01-01'"));
}

TEST_P(ReportValues, ASavedListGivesTheSameRowsOnceLoaded) {
    // The parameter already has its value, so the loaded list has nothing to ask. Nothing is set
    // on it after loading either: the tables, the join, the schema and the value "city" all have
    // to come out of the XML.
    const auto loaded =
        savedAndLoaded(placesList(m_logon, {parameter("Kind", "kind", hxFieldValueTypeStringField, {"city"})}));
    // For France this leaves Lyon and Paris. Èze is a village and is filtered out by the saved
    // value.
    EXPECT_EQ(valuesOf(loaded, context({{"Country", {"France"}}}), {"Town", "People"}),
              distinct("t.name, t.people", "c.code = 'FR' AND t.kind = 'city'"));
}

TEST_P(ReportValues, AMissingTableIsAnErrorAndNoQuestion) {
    // The table disappears after the list was made but before its first request, so the report's
    // first build is what meets the error.
    m_database->run("ALTER TABLE town RENAME TO elsewhere");
    EXPECT_HR(failureOf(m_list, nullptr, {"Country"}), kDatabaseError);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("town"));
    // A null pointer here means that there is nothing to answer. A host that found questions would
    // prompt its user for something that no answer can mend.
    EXPECT_FALSE(get(m_list, &ILOVDataSource::GetMissingInfo));

    m_database->run("ALTER TABLE elsewhere RENAME TO town");
    // Once the table is back, the same list works without being set up again.
    EXPECT_EQ(valuesOf(m_list, nullptr, {"Country"}), distinct("c.name", "TRUE"));
}

// What does not depend on the database is tested on SQLite alone.

class ReportList : public testing::Test {
protected:
    static void SetUpTestSuite() { registerReportComponents(); }

    // The list is made from this database, so the database has to be declared first.
    SqliteDatabase m_database{kWorld};
    CComPtr<ILOVDataSource> m_list = placesList(m_database.connection());
};

TEST_F(ReportList, TellsApartColumnsThatDifferOnlyInCase) {
    // PostgreSQL is needed here, because it keeps "Name" and name apart as two columns, while
    // SQLite ignores case in column names. The two rows hold each other's values, so reading the
    // wrong column gives a visibly different result.
    const auto database = openDatabase(DatabaseKind::PostgreSQL, R"(
        CREATE TABLE t ("Name" TEXT, name TEXT, code TEXT);
        INSERT INTO t VALUES ('upper', 'lower', 'a'), ('lower', 'upper', 'b'))");
    const auto list = reportList(queryDefinition({table(database->connection(), "t")}),
                                 schema({{{"Lower", "t.name"}, {{"Upper", "t.Name"}}}}));
    // Only the first row has "lower" in the column name, and its other column holds "upper". A
    // mix-up of the two would select the second row or show the values the other way round.
    EXPECT_EQ(valuesOf(list, context({{"Lower", {"lower"}}}), {"Lower", "Upper"}), (Rows{{"lower", "upper"}}));

    // Levels over the two columns are namesakes, not one column read twice.
    const auto levelsOver = [&](const std::vector<Level>& levels) {
        return reportList(queryDefinition({table(database->connection(), "t")}), schema(levels));
    };
    // The first and the last level differ only in the case of their column. If they counted as one
    // column, this request would be refused for leaving out the last level, as it is for the lists
    // called "again" above.
    const auto codeBetween = levelsOver({{{"Lower", "t.name"}}, {{"Code", "t.code"}}, {{"Upper", "t.Name"}}});
    EXPECT_EQ(valuesOf(codeBetween, context({{"Lower", {"lower"}}, {"Code", {"a"}}}), {"Upper"}), (Rows{{"upper"}}));
    const auto codeLast = levelsOver({{{"Lower", "t.name"}}, {{"Upper", "t.Name"}}, {{"Code", "t.code"}}});
    EXPECT_EQ(valuesOf(codeLast, context({{"Lower", {"lower"}}, {"Upper", {"upper"}}}), {"Code"}), (Rows{{"a"}}));
    // The columns still count as bearing the same name, so the nodes have to follow the order of
    // the levels. The same two choices are accepted the right way round just above.
    EXPECT_HR(failureOf(codeLast, context({{"Upper", {"upper"}}, {"Lower", {"lower"}}}), {"Code"}), E_INVALIDARG);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("gives the values for \"Lower\" after those for \"Upper\""));
}

TEST_F(ReportList, AFieldShowsTheColumnThatBearsItsNameExactlyWhateverTheCaseOfItsAlias) {
    // T is the alias of t in another case. Without the column "Name", both spellings name the same column anyway.
    for (const std::string columns : {R"("Name" TEXT, name TEXT, code TEXT)", "name TEXT, code TEXT"}) {
        SCOPED_TRACE(columns);
        // Only the first set of columns begins with a quote, so this tells whether the table has
        // the column "Name" beside name.
        const bool namesake = columns.starts_with('"');
        // Both variants of the table are filled from the same rows. With the namesake all three
        // columns are copied, and without it only name and code, so the expected values of name
        // are the same in both.
        const auto database = openDatabase(DatabaseKind::PostgreSQL, "CREATE TABLE t (" + columns + R"();
            CREATE TABLE given ("Name" TEXT, name TEXT, code TEXT);
            INSERT INTO given VALUES ('u1', 'l1', 'a'), ('u2', 'l2', 'b'), ('l1', 'u1', 'c'), ('l1', 'l1', 'd'),
                                    ('u1', 'u2', 'e');
            INSERT INTO t SELECT )" + (namesake ? "*" : "name, code") + " FROM given");
        const auto sql = [&](const std::string& condition) {
            return database->run("SELECT DISTINCT name FROM t WHERE " + condition + " ORDER BY 1");
        };
        const auto listOf = [&](const std::vector<Level>& levels) {
            return reportList(queryDefinition({table(database->connection(), "t")}), schema(levels));
        };

        // The field is written with T although the table's alias is t, so the alias matches only
        // when case is ignored, while the column's name matches exactly.
        const auto plain = listOf({{{"Lower", "T.name"}}, {{"Code", "t.code"}}});
        // The column name holds "l1" in the rows with codes a and d. If the field were read as
        // "Name", the codes would be c and d.
        EXPECT_EQ(valuesOf(plain, context({{"Lower", {"l1"}}}), {"Code"}),
                  database->run("SELECT code FROM t WHERE name = 'l1' ORDER BY 1"));
        EXPECT_EQ(valuesOf(plain, nullptr, {"Lower"}), sql("TRUE"));

        // Two levels over one column, whose formulas differ only in the case of the alias.
        const auto twins = listOf({{{"A", "T.name"}}, {{"B", "t.name"}}, {{"Code", "t.code"}}});
        // One column cannot be both "l1" and "u1", so there are no rows. If the first level showed
        // "Name", the row with code c would match, since it has "l1" there and "u1" in name.
        EXPECT_THAT(valuesOf(twins, context({{"A", {"l1"}}, {"B", {"u1"}}}), {"A"}), IsEmpty());
        // Both conditions apply to the same column, so only the value that is in both choices is
        // left, which is "u1".
        EXPECT_EQ(valuesOf(twins, context({{"A", {"l1", "u1"}}, {"B", {"u1"}}}), {"A"}),
                  sql("name IN ('l1', 'u1') AND name = 'u1'"));
    }
}

TEST_F(ReportList, StaysUsableAfterBadRequests) {
    EXPECT_HR(failureOf(m_list, nullptr, {"Planet"}), E_INVALIDARG);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("Planet"));
    // Code stands before Size in the schema, so asking for it after Size is refused. Fields may be
    // skipped but not taken out of order.
    EXPECT_HR(failureOf(m_list, nullptr, {"Country", "Size", "Code"}), E_INVALIDARG);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("Code"));
    EXPECT_HR(failureOf(m_list, context({{"Planet", {"Mars"}}}), {"Kind"}), E_INVALIDARG);
    // The description also quotes the chosen value, which helps to find the node in a long
    // context.
    EXPECT_THAT(takeErrorDescription(), HasSubstr("Mars"));

    CComPtr<IOHXCursor> cursor;
    // A null list of names and a null place for the result are told apart by their errors.
    EXPECT_HR(m_list->GetValues(nullptr, nullptr, cursor.put()), E_UNEXPECTED);
    EXPECT_HR(m_list->GetValues(nullptr, names({"Country"}), nullptr), E_POINTER);

    // After five refusals the same list still builds and answers.
    EXPECT_THAT(valuesOf(m_list, nullptr, {"Country"}), SizeIs(4));
}

TEST_F(ReportList, IsBuiltAnewUntilABuildSucceedsAndThenNeverAgain) {
    // Kept so that the list can be given its own definition back after the unusable one.
    const auto definition = get(m_list, &ILOVDataSource::get_Definition);
    ASSERT_OK(m_list->put_Definition(CComVariant(VT_DISPATCH)));
    EXPECT_HR(failureOf(m_list, nullptr, {"Country"}), E_POINTER);
    ASSERT_OK(m_list->put_Definition(definition));

    // The unknown column is first the field of the level itself and then a field that describes
    // it, so both places are checked. Both give the same error, which names the formula in braces.
    for (const auto& broken :
         {schema({{{"Country", "c.nowhere"}}}), schema({{{"Country", "c.name"}, {{"Code", "c.nowhere"}}}})}) {
        ASSERT_OK(m_list->put_Schema(broken));
        EXPECT_HR(failureOf(m_list, nullptr, {"Country"}), E_UNEXPECTED);
        EXPECT_THAT(takeErrorDescription(), HasSubstr("{c.nowhere}"));
    }
    // The failed builds have left nothing behind: with a good schema the next request builds the
    // report and succeeds.
    ASSERT_OK(m_list->put_Schema(placesSchema()));
    EXPECT_THAT(valuesOf(m_list, nullptr, {"Country"}), SizeIs(4));

    // From here on no report document can be created, so any attempt to build again would show as
    // E_ACCESSDENIED.
    const ScriptedClass noMoreReports(CLSID_ReportDocument,
                                      []() -> CComPtr<IUnknown> { throw _com_error(E_ACCESSDENIED); });
    // A definition without tables is accepted, but the report that is already built goes on
    // answering, with the same four countries.
    ASSERT_OK(m_list->put_Definition(CComVariant(queryDefinition({}).get())));
    EXPECT_THAT(valuesOf(m_list, nullptr, {"Country"}), SizeIs(4));
    // The clone does not share the built report. It has to build its own and runs into the
    // refusal.
    EXPECT_HR(failureOf(get(m_list, &ILOVDataSource::Clone, VARIANT_FALSE), nullptr, {"Country"}), E_ACCESSDENIED);
}

TEST_F(ReportList, NeverCreatesAMissingDatabaseFile) {
    // SQLite by default creates a file that it is asked to open and cannot find. That would leave
    // an empty database behind and hide the real error, so the last check looks for the file
    // itself.
    std::filesystem::remove(m_database.file());
    EXPECT_HR(failureOf(m_list, nullptr, {"Country"}), kDatabaseError);
    EXPECT_NE(takeErrorDescription(), "");
    EXPECT_FALSE(std::filesystem::exists(m_database.file()));
}

TEST_F(ReportList, RefusesASchemaWithACycleAndDoesNotLoadOne) {
    const auto root = get(m_list, &ILOVDataSource::get_Schema);
    // The root is made its own child and then its own sibling. Each link is cleared before the
    // next one is tried, so each cycle is tested alone.
    for (const auto link : {&ILOVField::put_Child, &ILOVField::put_Sibling}) {
        ASSERT_OK((root->*link)(root));
        EXPECT_HR(failureOf(m_list, nullptr, {"Country"}), E_INVALIDARG);
        EXPECT_THAT(takeErrorDescription(), HasSubstr("cycle"));
        // savedAndLoaded throws, and comMethod turns the exception into the HRESULT that is
        // compared here.
        EXPECT_HR(comMethod([&] { savedAndLoaded(m_list); }), E_INVALIDARG);
        EXPECT_THAT(takeErrorDescription(), HasSubstr("cycle"));
        ASSERT_OK((root->*link)(nullptr));  // Nothing else would free the node.
    }
}

TEST_F(ReportList, KeepsToTheLimitThatItReadAtItsFirstRequest) {
    // Adds 1200 towns to France, named 1 to 1200. The recursion stops after 1200, because only
    // numbers below that get a successor.
    m_database.run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION SELECT i + 1 FROM n WHERE i < 1200) "
        "INSERT INTO town (country, name) SELECT 'FR', i FROM n");
    // Counts the distinct towns. Seven come from kWorld, since Paris counts once and Atlantis has
    // no country, which makes 1207 with the added ones.
    const auto towns = [](ILOVDataSource* list) { return valuesOf(list, nullptr, {"Town"}).size(); };
    // The setting holds for as long as the returned object lives, so the callers keep it in a
    // named variable for the length of a block.
    const auto limit = [](std::u16string_view text) {
        return ScopedRegistryValue(HKEY_CURRENT_USER,
                                   u"Software\\Morvane\\Suite 11.5\\Halvex Reports\\DatabaseOptions\\LOV",
                                   u"MaxRowsetRecords", text);
    };
    // With no value set by the test, the list stops at 1000 rows.
    EXPECT_EQ(towns(placesList(m_database.connection())), 1000U);

    // Two first requests that fail at different points: one has nowhere to put its cursor, and the
    // other fails in the build. Either one is enough to fix the limit.
    const struct {
        std::function<HRESULT(ILOVDataSource*)> request;
        HRESULT failure;
    } failedFirstRequests[] = {
        {[](ILOVDataSource* list) { return list->GetValues(nullptr, names({"Town"}), nullptr); }, E_POINTER},
        {[](ILOVDataSource* list) {
             throwIfFailed(list->put_Schema(schema({{{"Town", "t.nowhere"}}})));
             return failureOf(list, nullptr, {"Town"});
         },
         E_UNEXPECTED},
    };
    for (const auto& [request, failure] : failedFirstRequests) {
        const auto list = placesList(m_database.connection());
        {
            // The limit of three is in force only during the failed request and is gone at the end
            // of this block.
            const auto three = limit(u"3");
            EXPECT_HR(request(list), failure);
        }
        const auto none = limit(u"0");
        // The second request left a broken schema behind, so a good one is put back before the
        // rows are counted.
        ASSERT_OK(list->put_Schema(placesSchema()));
        // The registry now says 0, but the list still keeps to the 3 that it read at its first
        // request.
        EXPECT_EQ(towns(list), 3U);
    }
    const auto none = limit(u"0");
    // A new list reads the 0, which sets no limit, and so gives all 1207 towns.
    EXPECT_EQ(towns(placesList(m_database.connection())), 1207U);
}

TEST_F(ReportList, AFailedRequestLeavesNoCursorInTheCallersPointer) {
    // This cursor comes from a successful request, so m_list has its report, while the list on the
    // next line has no definition to build one from. The loop thus covers a failure before the
    // build and one after it.
    const auto held = get(m_list, &ILOVDataSource::GetValues, nullptr, names({"Country"}));
    const auto unbuilt = reportList(nullptr, placesSchema());
    for (ILOVDataSource* list : {unbuilt.get(), m_list.get()}) {
        // The raw pointer is a copy that owns no reference. GetValues has to overwrite it with
        // null without releasing what it pointed to, as for any out parameter in COM.
        IOHXCursor* out = held;
        EXPECT_TRUE(FAILED(list->GetValues(nullptr, names({"Planet"}), &out)));
        EXPECT_EQ(out, nullptr);
    }
    // The cursor is still whole: had the old value been released above, this would read a freed
    // object.
    EXPECT_THAT(rowsOf(held), SizeIs(4));
}

TEST_F(ReportList, AsksAgainAfterAnAnswerThatItCannotUse) {
    const auto list = placesList(m_database.connection(), {parameter("People", "people", hxFieldValueTypeInt32sField)});
    // The unanswered questions are kept as a template. Each reply fills a fresh copy, so no
    // earlier answer can remain in it.
    const auto blank = get(questionsOf(list), &IPromptGroups::Clone, VARIANT_TRUE);
    const auto reply = [&](std::string_view text) {
        const auto answers = get(blank, &IPromptGroups::Clone, VARIANT_TRUE);
        answer(answers, "People", text);
        throwIfFailed(list->SetMissingInfo(answers));
    };

    // Text that is no number, no text at all, and text that starts with a number but goes on as
    // SQL. The last must not be cut down to 52 or reach the query as a condition.
    for (const std::string_view bad : {"abc", "", "52 OR 1=1"}) {
        // A good answer goes first in each turn, so the bad one has to replace a value that works.
        // Only Lyon has 52 people.
        reply("52");
        EXPECT_EQ(valuesOf(list, nullptr, {"Town"}), (Rows{{"Lyon"}}));

        reply(bad);
        // The bad answer is reported once as an error and is not kept: the next request, made by
        // questionsOf, asks for the parameter again.
        EXPECT_HR(failureOf(list, nullptr, {"Town"}), DISP_E_TYPEMISMATCH) << bad;
        EXPECT_THAT(takeErrorDescription(), HasSubstr(bad.empty() ? "needs a value" : "not a number"));
        EXPECT_THAT(groupNames(questionsOf(list)), testing::ElementsAre("Parameter:People;int32sField;;"));
    }
}

}  // namespace
}  // namespace hxlov::test
