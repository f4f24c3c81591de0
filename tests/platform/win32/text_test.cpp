/*
 * Checks the conversion between UTF-8 and UTF-16 and the comparison without case, with samples
 * that include a NUL, surrogate pairs and ill-formed input.
 */
#include "win32/text.h"

#include <gtest/gtest.h>

namespace hxlov {
namespace {

using namespace std::literals;

TEST(Text, ConvertsEveryPlaneAndReplacesWhatIsIllFormed) {
    EXPECT_EQ(toUtf8(u"a\0é€🇪"sv), "a\0é€🇪"sv);
    EXPECT_EQ(toUtf16("a\0é€🇪"sv), u"a\0é€🇪"sv);
    EXPECT_EQ(toUtf8(u"a\xD800"), "a\uFFFD");
    EXPECT_EQ(toUtf16("a\xFF"), u"a\uFFFD");
    EXPECT_EQ(toUtf8({}), "");
}

TEST(Text, IgnoresCaseBeyondAscii) {
    EXPECT_TRUE(equalsNoCase(u"ÁVILA𐐀", u"ávila𐐨"));
    EXPECT_EQ(toLower(u"ÁVILA𐐀"), u"ávila𐐨");
    EXPECT_LT(compareNoCase(u"ab", u"ABC"), 0);
    // By bare code, B (0x42) would come before a (0x61).
    EXPECT_GT(compareNoCase(u"B", u"a"), 0);
}

}  // namespace
}  // namespace hxlov
