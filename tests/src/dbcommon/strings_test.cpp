#include "dbcommon/strings.h"

#include <gmock/gmock.h>

#include "support/log.h"

namespace hxlov::test {
namespace {

using Tavlib301::SPosition;

bool matches(std::u16string_view text, std::u16string_view pattern, bool caseSensitive = true) {
    return WildcardMatch(text, pattern, caseSensitive, u'?', u'*', u'\\');
}

/// The plain, recursive meaning of a pattern.
bool matchesSlowly(std::u16string_view text, std::u16string_view pattern) {
    const bool escaped = pattern.starts_with(u'\\');
    if (escaped) pattern.remove_prefix(1);
    if (pattern.empty()) return text.empty();
    if (!escaped && pattern[0] == u'*') {
        return matchesSlowly(text, pattern.substr(1)) || (!text.empty() && matchesSlowly(text.substr(1), pattern));
    }
    return !text.empty() && (text[0] == pattern[0] || (!escaped && pattern[0] == u'?')) &&
           matchesSlowly(text.substr(1), pattern.substr(1));
}

std::vector<std::u16string> allTexts(std::u16string_view alphabet, std::size_t longest) {
    std::vector<std::u16string> texts(1);
    for (std::size_t i = 0; texts[i].size() < longest; ++i) {
        for (const WCHAR character : alphabet) texts.push_back(texts[i] + character);
    }
    return texts;
}

TEST(Wildcard, AgreesWithTheRecursiveDefinitionOnAllShortInputs) {
    const auto texts = allTexts(u"ab*\\", 3);
    for (const auto& pattern : allTexts(u"ab?*\\", 5)) {
        for (const auto& text : texts) {
            ASSERT_EQ(matches(text, pattern), matchesSlowly(text, pattern)) << toUtf8(text) << " " << toUtf8(pattern);
        }
    }
}

TEST(Wildcard, IgnoresCaseOnRequestAndTakesAnySpecialCharacters) {
    EXPECT_FALSE(matches(u"ÀBC", u"àbc"));
    EXPECT_TRUE(matches(u"ÀBC", u"àbc", false));
    EXPECT_TRUE(MatchesAnyWildcard(u"5%.ini", {u"x_", u"_!%%"}, true, u'_', u'%', u'!'));
    EXPECT_FALSE(MatchesAnyWildcard(u"", {}, true, u'_', u'%', u'!'));
}

TEST(Wildcard, ManySequencesDoNotTakeExponentialTime) {
    std::u16string pattern;
    for (int i = 0; i < 100; ++i) pattern += u"*a";
    EXPECT_FALSE(matches(std::u16string(5000, u'a'), pattern + u'b'));
}

TEST(Strings, AffixesCompareWithOrWithoutCase) {
    EXPECT_TRUE(EndsWith(u"token@server", u"SERVER", false));
    EXPECT_FALSE(EndsWith(u"token@server", u"SERVER", true));
    EXPECT_FALSE(EndsWith(u"ver", u"server", false));
    EXPECT_TRUE(StartsWith(u"Server", u"sER", false));
    EXPECT_FALSE(StartsWith(u"ser", u"server", true));
    EXPECT_TRUE(StartsWith(u"", u"", true));
}

TEST(Strings, SplitAtTheFirstOrLastCharacterOrAtEverySeparator) {
    EXPECT_THAT(SplitAtChar(u"a=b=c", u'=', true), testing::FieldsAre(u"a", u"b=c", true));
    EXPECT_THAT(SplitAtChar(u"a=b=c", u'=', false), testing::FieldsAre(u"a=b", u"c", true));
    EXPECT_THAT(SplitAtChar(u"abc", u'=', true), testing::FieldsAre(u"abc", u"", false));
    EXPECT_EQ(Tokenize(u";a, b;;c,", u";,"), (StringList{u"a", u" b", u"c"}));
}

TEST(Strings, SearchesFindOverlapsAndPassOverBrackets) {
    EXPECT_EQ(FindLastSubstring(u"aaa", u"aa"), SPosition(1));
    EXPECT_FALSE(FindLastSubstring(u"aaa", u"b"));

    // The text, and the positions of the first and the last dot.
    const std::tuple<LPCWSTR, SPosition, SPosition> cases[] = {{u"(.(.).).x.[.]", SPosition(7), SPosition(9)},
                                                               {u"'.'.'.'", SPosition(3), SPosition(3)},
                                                               {u").", SPosition(1), SPosition(1)},
                                                               {u"[.]", SPosition(), SPosition()},
                                                               {u"(.)[.].", SPosition(4), SPosition(6)},
                                                               {u"none", SPosition(), SPosition()}};
    for (const auto& [text, first, last] : cases) {
        EXPECT_EQ(FindCharOutsideBrackets(text, u'.', u"(['{", u")]'", true), first) << toUtf8(text);
        EXPECT_EQ(FindCharOutsideBrackets(text, u'.', u"(['{", u")]'", false), last) << toUtf8(text);
    }
}

TEST(Strings, PlaceholdersAreReplacedOnceEachFromTheHighestDown) {
    const LogCapture log;
    std::u16string text = u"%10 %1 %1";
    ReplacePlaceholders(text, Tokenize(u"a b c d e f g h i j", u" "));
    EXPECT_EQ(text, u"j a %1");
    EXPECT_THAT(log.text(), testing::ContainsRegex("assertion dbdllcommon.*: false"));
    FormatWithArgument(text, NumberToText(0xFFFFFFFF, 16));
    EXPECT_EQ(text, u"j a ffffffff");
}

}  // namespace
}  // namespace hxlov::test
