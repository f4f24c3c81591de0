/*
 * Checks, with tables of inputs and results, how a tokenizer splits text at separators and quotes,
 * and how a tag map turns numbers into tags and back. The tokenizer cases all go through one
 * iterator, so they also check that SetInput starts afresh while separators and quotes stay.
 */
#include "support/com.h"
#include "xml/tag_map.h"
#include "xml/token_iterator.h"

namespace hxlov {
namespace {

/// The tokens, with text in <> and separators bare.
std::string tokensOf(TokenIterator& tokens, std::u16string_view input) {
    tokens.SetInput(input);
    std::string shown;
    while (const auto token = tokens.NextToken()) {
        shown += token->isSeparator ? toUtf8(token->text) : "<" + toUtf8(token->text) + ">";
    }
    return shown;
}

TEST(TokenIterator, GivesTextAndSeparatorsInTheirOrder) {
    TokenIterator tokens;
    // In "a,;b" the separator "," wins over ",;" and leaves ";b" as text. The empty separator must
    // split nothing.
    for (const auto* separator : {u"", u",", u",;", u"::"}) tokens.AddSeparator(separator);
    tokens.SetQuote(u"'", u"''");

    // Two separators in a row have no token between them, but empty quotes do give an empty one.
    // An open quote runs to the end of the input.
    const std::pair<LPCWSTR, const char*> cases[] = {
        {u"", ""},
        {u",a,,b", ",<a>,,<b>"},
        {u"a::b:", "<a>::<b:>"},
        {u"a,;b", "<a>,<;b>"},
        {u"'a,b',c", "<a,b>,<c>"},
        {u"'x''y'", "<x'y>"},
        {u"'',z", "<>,<z>"},
        {u"'open,", "<open,>"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(tokensOf(tokens, input), expected);

    EXPECT_EQ(tokens.Quote(u"x'y"), u"'x''y'");
    EXPECT_EQ(tokensOf(tokens, tokens.Quote(u"',''")), "<',''>");
}

TEST(TagMap, WritesFlagsInAscendingOrderAndSkipsEntriesWithoutATag) {
    // 3 gives "Bold, Italic" because 1 and 2 come before 3 and use up its bits. -1 sorts below
    // them all, so it takes every bit first.
    const XmlTagMap tags{{4, u"Under"}, {3, u"Both"}, {2, u"Italic"}, {1, u"Bold"}, {8, nullptr}, {-1, u"All"}};
    EXPECT_EQ(tags.FlagsToTags(3), u"Bold, Italic");
    EXPECT_EQ(tags.FlagsToTags(4 | 8 | 16), u"Under");
    EXPECT_EQ(tags.FlagsToTags(0xFFFFFFFF), u"All");
    EXPECT_EQ(tags.FlagsToTags(8), nullptr);
    // Under is 4 and Italic is 2, which makes 6; "bold" fails on its case.
    EXPECT_EQ(tags.TagsToFlags(u" Under ,,bold,Odd, Italic"), 6u);
    EXPECT_EQ((XmlTagMap{{0, u"None"}, {1, u"One"}}).FlagsToTags(1), u"None, One");
}

TEST(TagMap, FallsBackToItsDefaultPair) {
    // Of two tags for the value 1, the later is given.
    XmlTagMap tags{{0, u"Zero"}, {1, u"Uno"}, {1, u"One"}};
    EXPECT_EQ(tags.ValueToTag(1), u"One");
    EXPECT_EQ(tags.ValueToTag(2), nullptr);
    EXPECT_EQ(tags.TagToValue(u"one", 7), 7);
    EXPECT_EQ(tags.TagsToFlags(u" , "), 0u);

    // The default pair goes before the caller's fallback, so null gives 9 and not 7. Zero is a
    // known tag and stays 0.
    tags.SetDefault(9, u"Other");
    EXPECT_EQ(tags.ValueToTag(2), u"Other");
    EXPECT_EQ(tags.TagToValue(nullptr, 7), 9);
    EXPECT_EQ(tags.TagToValue(u"One", 7), 1);
    EXPECT_EQ(tags.TagsToFlags(u"Odd"), 9u);
    EXPECT_EQ(tags.TagsToFlags(u"Zero"), 0u);
}

}  // namespace
}  // namespace hxlov
