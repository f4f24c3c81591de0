/*
 * Checks how Windows paths become native ones, how a path is split, and how PATH is translated on
 * reading and setting.
 */
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/world.h"
#include "win32/environment.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

using namespace std::string_view_literals;

TEST(Paths, TakeBothSeparatorsAndTheDriveC) {
    // Only drive C stands for the root, so D: stays. A path with an embedded zero gives nothing,
    // because a native call would stop there and open /etc/passwd.
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"C:\\a\\b/ü", "/a/b/ü"}, {u"c:", "/"},       {u"C:a", "/a"},
        {u"a\\b", "a/b"},          {u"D:\\a", "D:/a"}, {u"/etc/passwd\0.ior"sv, ""}};
    for (const auto& [path, native] : cases) EXPECT_EQ(nativePath(path), native);
}

TEST(Paths, SplitIntoDriveDirectoryNameAndExtension) {
    // Only the last dot of the name starts the extension, and a dot in a directory does not count.
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"C:\\a.b/c.tar.gz", "C:|\\a.b/|c.tar|.gz"}, {u"/a.b/c", "|/a.b/|c|"}, {u"/:/", "|/:/||"}, {u"", "|||"}};
    for (const auto& [path, expected] : cases) {
        const auto [drive, directory, name, extension] = splitPath(path);
        EXPECT_EQ(toUtf8(concat(drive, u"|", directory, u"|", name, u"|", extension)), expected);
    }
}

TEST(Environment, OnlyPathIsSeenAndSetWithSemicolons) {
    const ScopedVariable path("PATH", "/a:/b");
    const ScopedVariable other("OTHER", "/a:/b");
    EXPECT_EQ(environmentVariable(u"PATH"), u"/a;/b");
    EXPECT_EQ(environmentVariable(u"OTHER"), u"/a:/b");

    // Empty entries are dropped, since in a native PATH they would mean the current directory.
    EXPECT_TRUE(setEnvironmentVariable(u"PATH", u"C:\\new\\bin;;/a;"));
    EXPECT_STREQ(std::getenv("PATH"), "/new/bin:/a");
}

}  // namespace
}  // namespace hxlov::test
