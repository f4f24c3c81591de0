#include "dbcommon/ini_file.h"

#include <gtest/gtest.h>

#include "support/world.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

std::u16string fileWith(std::string_view content) {
    const std::filesystem::path file = makeFolder() / "test.ini";
    writeFile(file, content);
    return file.u16string();
}

/// "[name]value,value," for each section.
std::string outline(const IniFile& ini, int sections) {
    std::u16string text;
    for (int section = 0; section < sections; ++section) {
        text += u"[" + ini.GetSectionName(section) + u"]";
        for (int key = 0; key < ini.GetKeyCount(section); ++key) text += ini.GetValueAt(section, key, u"?") + u",";
    }
    return toUtf8(text);
}

TEST(IniFile, TheEarliestMarkSaysWhatALineIs) {
    const std::pair<const char*, const char*> cases[] = {
        {"[A]\nkey = value\nKey = other", "[A]other,[]"},       {"[A]\nk = v # kept [too]", "[A]v # kept [too],[]"},
        {"[A]\n# a=1\n; b=2\nc;d=3\ne =\n= 4\nplain", "[A][]"}, {"a=1\n[A]\n[ ]\nb=2", "[]1,2,[A]"},
        {"[A]\n[open\na=1\n x [ B]=] y", "[A]1,[B]=]"},         {"[A]\na=1\n[a]\nb=2", "[A]1,2,[a]"}};
    for (const auto& [content, expected] : cases) {
        IniFile ini(fileWith(content));
        EXPECT_TRUE(ini.Load());
        EXPECT_EQ(outline(ini, 2), expected) << content;
    }
}

TEST(IniFile, TypedReadsFallBackForWhatIsMissingOrNoNumber) {
    IniFile ini(fileWith("[S]\nint=-12\nreal=2.5e1\nword=yes\nflag=TRUE\nhuge=2147483648"));
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.GetInt(u"s", u"INT", 42), -12);
    EXPECT_EQ(ini.GetReal(u"S", u"real", 0.1), 25);
    for (const auto* key : {u"missing", u"word", u"huge"}) EXPECT_EQ(ini.GetInt(u"S", key, 42), 42);
    EXPECT_EQ(ini.GetReal(u"S", u"word", 0.1), 0.1);
    EXPECT_TRUE(ini.GetBool(u"S", u"flag", false));
    EXPECT_FALSE(ini.GetBool(u"S", u"word", true));
    EXPECT_TRUE(ini.GetBool(u"Missing", u"word", true));
    EXPECT_EQ(ini.GetValueAt(0, 5, u"none") + ini.GetValueAt(0, -1, u"none") + ini.GetValueAt(-1, 0, u"none"),
              u"nonenonenone");
}

TEST(IniFile, LoadingAddsToWhatIsThereAndFailsWithoutAFileOrASection) {
    IniFile ini(fileWith("# nothing"));
    EXPECT_FALSE(ini.Load());
    EXPECT_FALSE(ini.SetValue(u"A", u"a", u"1", false));
    EXPECT_EQ(ini.FindSection(u"A"), -1);
    EXPECT_TRUE(ini.SetValue(u"A", u"a", u"1", true));

    ini.SetFileName(fileWith("[B]\nb=2"));
    EXPECT_TRUE(ini.Load());
    ini.SetFileName(u"C:\\nowhere\\test.ini");
    EXPECT_FALSE(ini.Load());
    EXPECT_EQ(outline(ini, 2), "[A]1,[B]2,");
    ini.Clear();
    EXPECT_EQ(ini.GetKeyCount(u"A"), 0);
}

TEST(AnsiText, IsCountedOrZeroTerminated) {
    EXPECT_EQ(WideToAnsi(u"éab", 2), "éa");
    EXPECT_EQ(AnsiToWide("éab", -1), u"éab");
    EXPECT_EQ(AnsiToWide(nullptr, 3), u"");
}

}  // namespace
}  // namespace hxlov::test
