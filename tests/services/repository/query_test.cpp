/*
 * Checks the parser that turns query text into one of two known kinds of query, ObjectsByCuid or
 * NewestInstance. The first test pairs accepted texts with the exact value they must yield, and
 * the second lists near misses that must yield nothing. The constants hold the beginnings of the
 * accepted statements, so the cases vary little more than the literals.
 */
#include "repository/query.h"

#include <gtest/gtest.h>

#include "win32/text.h"

namespace hxlov::repository {
namespace {

const std::string kOne = "SELECT STATIC FROM KQ_APPOBJECTS WHERE KP_CUID = ";
const std::string kMany = "SELECT TOP 1000000 STATIC FROM KQ_APPOBJECTS WHERE KP_CUID IN ";
const std::string kInstance =
    "SELECT TOP 1 KP_FILES, KP_CUID, KP_SCHEDULE_STATUS FROM KQ_APPOBJECTS WHERE KP_PARENT_CUID = ";

TEST(RepositoryQuery, ALiteralIsDataWhateverItHolds) {
    // Inside a literal two quotes stand for one, so '''' holds a single quote and the text with OR
    // is one CUID, not a condition. Commas and brackets inside quotes do not split a list either.
    // Keywords and names match in any case, but literals keep their case and blanks.
    const std::pair<std::string, Query> cases[] = {
        {kOne + "' a b '", ObjectsByCuid{{u" a b "}}},
        {kOne + "''", ObjectsByCuid{{u""}}},
        {kOne + "''''", ObjectsByCuid{{u"'"}}},
        {kOne + "'x'' OR ''1''=''1'", ObjectsByCuid{{u"x' OR '1'='1"}}},
        {" select static\nfrom kq_appobjects where kp_cuid='A' ", ObjectsByCuid{{u"A"}}},
        {kMany + "('a', 'b'', ''c','d)')", ObjectsByCuid{{u"a", u"b', 'c", u"d)"}}},
        {kInstance + "'it''s' AND KP_INSTANCE_OBJECT = 1 ORDER BY KP_ENDTIME DESC", NewestInstance{u"it's"}},
    };
    for (const auto& [text, query] : cases) EXPECT_TRUE(parseQuery(toUtf16(text)) == query) << text;
}

TEST(RepositoryQuery, AnythingElseIsRefused) {
    // In 'a'' the doubled quote is data, so the literal is never closed. The explicit length 4
    // keeps the NUL after 'a', which must count as trailing text. The instance flag 10 must not
    // pass as 1 with something behind it.
    const std::string cases[] = {
        "",
        "SELECT STATIC FROM KQ_APPOBJECTS",
        "SELECTSTATIC FROM KQ_APPOBJECTS WHERE KP_CUID = 'a'",
        "SELECT STATIC FROM tokens WHERE KP_CUID = 'a'",
        kOne,
        kOne + "a",
        kOne + "'a",
        kOne + "'a''",
        kOne + "'a' 'b'",
        kOne + "'a' OR '1'='1'",
        kOne + "'a';",
        kOne + std::string("'a'\0", 4),
        kMany + "()",
        kMany + "('a',)",
        kMany + "('a'",
        kInstance + "'a'",
        kInstance + "'a' AND KP_INSTANCE_OBJECT = 10 ORDER BY KP_ENDTIME DESC",
    };
    for (const std::string& text : cases) EXPECT_FALSE(parseQuery(toUtf16(text))) << text;
}

}  // namespace
}  // namespace hxlov::repository
