/*
 * Checks the Tavlib301 helpers for strings, numbers, directories, files, registry keys and locales
 * at their edges, such as positions past the end, full buffers and values out of range. The tests
 * are independent of one another, and several walk a table of inputs with expected results. Files
 * are written to a fresh folder, and the registry value is set only for the duration of its test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "support/registry.h"
#include "support/world.h"
#include "tavlib/files.h"
#include "tavlib/numbers.h"
#include "tavlib/paths.h"
#include "tavlib/registry.h"
#include "tavlib/resources.h"

namespace hxlov::test {
namespace {

using namespace Tavlib301;
using namespace std::string_literals;

TEST(WideString, CountsAndPositionsPastTheEndMeanTheEnd) {
    SWCharString text = u" abcb\t";
    // trim changes the text itself, and the calls below work on the trimmed abcb.
    EXPECT_EQ(text.trim(), u"abcb");
    // The pieces are abcb, abcb, b, nothing and bc: a count that is too large gives the whole
    // text, and a start past the end gives an empty one.
    EXPECT_EQ(text.left(9) + text.right(9) + text.right(1) + text.mid(9) + text.mid(1, 2), u"abcbabcbbbc");
    EXPECT_EQ(text.findFirst(u'a'), SPosition(0));
    EXPECT_EQ(text.findLast(u'b'), SPosition(3));
    EXPECT_EQ(text.find(u"b", 2), SPosition(3));
    EXPECT_FALSE(text.find(u"x"));
    // Deleting nine characters from position 2 leaves ab, and inserting at 9 then appends.
    text.deleteChars(2, 9);
    text.insertChars(9, u"!");
    EXPECT_EQ(text, u"ab!");
}

TEST(WideString, CopiesUnitByUnitAndNeverPastTheBuffer) {
    const SWCharString text = u"a\U0001F600";
    // Exactly enough for a, the two units of the surrogate pair and the terminator.
    wchar_t wide[4];
    EXPECT_TRUE(text.toVRA(wide));
    EXPECT_STREQ(wide, L"a\xD83D\xDE00");
    EXPECT_EQ(SVRAString(text), wide);
    // Room for one unit and the terminator: the copy is cut and reported as incomplete, but still
    // terminated.
    WCHAR cut[2];
    EXPECT_FALSE(text.toWChar(cut));
    EXPECT_EQ(SWCharString(cut), u"a");
    EXPECT_EQ(SWCharString(CopyString(text).get()), text);
}

TEST(WideString, TheCaseInsensitiveKindIgnoresCaseAgainstEveryOtherKind) {
    // The accented letter shows that folding is not limited to ASCII.
    const SWCharStringCI text = u"Éa";
    EXPECT_TRUE(text == u"éA");
    EXPECT_TRUE(u"éA"s == text);
    EXPECT_TRUE(text == SWCharString(u"éA"));
    EXPECT_TRUE(text == SWCharStringCI(u"éA"));
    EXPECT_TRUE(text != u"éb");
    // By plain code units B would come before a, so the order has to ignore case as well.
    EXPECT_TRUE(SWCharStringCI(u"a") < SWCharStringCI(u"B"));
}

TEST(Numbers, AnIntegerIsTheWholeTextAndInRange) {
    const std::pair<LPCWSTR, std::optional<LONG>> cases[] = {
        {u" +42 ", 42}, {u"-2147483648", INT32_MIN}, {u"2147483648", {}}, {u"12abc", {}}, {u"1.5", {}}, {u"+-1", {}},
        {u"", {}}};
    for (const auto& [text, expected] : cases) {
        // Starts at 7 to show that a refused text sets the number to 0 and does not leave it
        // alone.
        LONG number = 7;
        EXPECT_EQ(NeutralString::ToNumber(text, number), expected.has_value()) << toUtf8(text);
        EXPECT_EQ(number, expected.value_or(0));
    }
    LONG number = 0;
    // Without its separator f,F is 255 in base 16, which is just allowed; 100 is 256 and one too
    // many.
    EXPECT_TRUE(StringConvToInteger(u"f,F", number, u',', 255, 15, 16, false) && number == 255);
    EXPECT_FALSE(StringConvToInteger(u"100", number, 0, 255, 15, 16, false));
    EXPECT_FALSE(StringConvToInteger(u"-1", number, 0, 255, 15, 16, false));
}

TEST(Numbers, ARealReadsBackExactlyAndIsFinite) {
    double number = 0;
    // A double can need 17 significant digits to read back as the same value, so a shorter text
    // would fail here.
    for (const double value : {0.1, -1.0 / 3, 1e300}) {
        EXPECT_TRUE(NeutralStringToReal(NeutralString::FromNumber(value), number, 0) && number == value);
    }
    for (const LPCWSTR text : {u"nan", u"inf", u"1e999", u"1,5"}) EXPECT_FALSE(NeutralStringToReal(text, number, 0));
}

TEST(Directories, AnEmptyOneAndTheRootAreNeverTakenForEachOther) {
    // The path, with a separator appended, with it stripped, and its parent.
    const LPCWSTR cases[][4] = {{u"C:\\a\\b", u"C:\\a\\b\\", u"C:\\a\\b", u"C:\\a\\"},
                                {u"/a/b/", u"/a/b/", u"/a/b", u"/a/"},
                                {u"b", u"b\\", u"b", u""},
                                {u"/", u"/", u"/", u"/"},
                                {u"", u"", u"", u""}};
    for (const auto& [path, expectedAppended, expectedStripped, parent] : cases) {
        std::u16string appended = path;
        AppendSlashToDir(appended);
        EXPECT_EQ(appended, expectedAppended);
        std::u16string stripped = path;
        StripSlashOffDirEnd(stripped);
        EXPECT_EQ(stripped, expectedStripped);
        EXPECT_EQ(GetParentLevelDir(path), parent);
    }
}

TEST(TextFile, ReadsLinesInEitherEncodingWithEitherEnding) {
    const std::filesystem::path path = makeFolder() / "text";
    // The three are UTF-8 without a mark, UTF-8 with one, and little-endian UTF-16 with mixed line
    // ends. A line end after z must not produce a further empty line, and the s suffix keeps the
    // zero bytes.
    for (const std::string& bytes : {"é\n\nz\n"s, "\xEF\xBB\xBFé\r\n\r\nz"s, "\xFF\xFE\xE9\0\r\0\n\0\n\0z\0"s}) {
        writeFile(path, bytes);
        SFile file;
        file.open(path.u16string());
        std::u16string lines;
        while (!file.eof()) lines += file.readLine() + u"|";
        EXPECT_EQ(lines, u"é||z|");
        EXPECT_THROW(file.readLine(), SFileException);
    }
    EXPECT_THROW(SFile().open(path.parent_path().u16string()), SFileException);
    EXPECT_THROW(SFileSys::listing(path.u16string(), u"*"), SFileSysException);
}

TEST(CompanyKey, LiesBelowTheSuiteAndGivesADefaultOnlyForAMissingValue) {
    // CompanyRegistry gets only the last two parts of this key, so finding the value proves that
    // it adds the rest.
    const ScopedRegistryValue value(HKEY_LOCAL_MACHINE, u"Software\\Morvane\\Suite 11.5\\HNR\\Sub", u"Empty", u"");
    CompanyRegistry key(u"HNR");
    key.appendKey(u"Sub");
    EXPECT_EQ(key.ReadValue(u"Empty", u"default"), u"");
    EXPECT_EQ(key.ReadValue(u"Missing", u"default"), u"default");
    EXPECT_FALSE(CompanyRegistry(u"Missing").KeyExists());
}

TEST(Locale, NamesBecomeIds) {
    // 1033 is 0x0409, the Windows id for US English; the region is accepted in lower case.
    EXPECT_EQ(SLocale::Rfc1766ToLcid(u"en-us"), 1033u);
    EXPECT_EQ(SLocale::Rfc1766ToLcid(u"en-GB"), 0x0809u);
    EXPECT_EQ(SLocale::Rfc1766ToLcid(u"not a locale"), 0u);
}

}  // namespace
}  // namespace hxlov::test
