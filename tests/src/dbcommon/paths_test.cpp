#include "dbcommon/paths.h"

#include <gmock/gmock.h>

#include "support/log.h"
#include "support/world.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

TEST(RelativePath, IsResolvedAgainstTheStartingDirectory) {
    const LogCapture log;
    const std::u16string longName(1000, u'n');
    const std::u16string cases[][3] = {{u"..\\data/x.ini", u"C:\\app\\bin", u"C:\\app\\data\\x.ini"},
                                       {u" sub/ ", u" D:\\app\\ ", u"D:\\app\\sub\\"},
                                       {u"\\x", u"C:\\app", u"C:\\x"},
                                       {u"..\\..\\..\\x", u"C:\\a", u"C:\\x"},
                                       {u".", u"C:\\app\\..\\v1.0", u"C:\\app\\..\\v1.0"},
                                       {u"../x", u"/opt/app", u"C:\\opt\\x"},
                                       {longName, u"C:\\" + longName, u"C:\\" + longName + u"\\" + longName},
                                       {u" C:\\abs", u"C:\\app", u" C:\\abs"},
                                       {u" \\\\host\\x", u"C:\\app", u" \\\\host\\x"},
                                       {u"\u3000sub\u00A0", u"\u2003C:\\app\u00A0", u"C:\\app\\sub"},
                                       {u"\u3000\\\\host\\x", u"C:\\app", u"\u3000\\\\host\\x"},
                                       {u"", u"C:\\app", u""}};
    for (const auto& [path, start, expected] : cases) {
        EXPECT_EQ(toUtf8(ResolveRelativePath(path, start)), toUtf8(expected));
    }
    EXPECT_EQ(log.text(), "");
}

TEST(RelativePath, ComesBackTrimmedWithAnAssertionWhenItCannotBeResolved) {
    const char* const cases[][3] = {{" x ", "\\\\host\\share", ": false"},
                                    {"..", "C:\\a", ": false"},
                                    {"x", "app", ": !IsRelativePath (startingDirectory)"},
                                    {"x", "\\", ": !IsRelativePath (startingDirectory)"}};
    for (const auto& [path, start, assertion] : cases) {
        const LogCapture log;
        EXPECT_EQ(ResolveRelativePath(toUtf16(path), toUtf16(start)), trimmed(toUtf16(path)));
        EXPECT_THAT(log.text(), testing::HasSubstr(assertion));
    }
}

TEST(Paths, TheTemporaryDirectoryFollowsTheEnvironmentAndExists) {
    const ScopedVariable variable("TMPDIR", makeFolder());
    writeFile(GetTempDirectory() + u"file", "");
    bool isDirectory = false;
    EXPECT_TRUE(PathExists(GetTempDirectory(), isDirectory) && isDirectory);
    EXPECT_FALSE(PathExists(GetTempDirectory() + u"missing", isDirectory) || isDirectory);
    EXPECT_TRUE(PathExists(GetTempDirectory() + u"file", isDirectory) && !isDirectory);
    EXPECT_TRUE(IsWindowsNT());
}

}  // namespace
}  // namespace hxlov::test
