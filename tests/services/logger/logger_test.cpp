/*
 * Checks the text that the logging functions write: the form of each kind of record, whole lines
 * under concurrent writers, and the place and mode of the log file. Each test logs while a
 * LogCapture is alive and then compares the result, for the most part through records(), which
 * cuts off the parts that differ from run to run.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "diagnostics/logger_binding.h"
#include "support/log.h"
#include "support/world.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;

/// The lines of a log, without the time and the thread.
std::vector<std::string> records(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream stream(log);
    // None of the three stamps holds a blank, so three extractions remove them. getline then takes
    // the rest with its trailing blanks, which "level 10 (2): " below relies on.
    for (std::string date, time, thread, rest; std::getline(stream >> date >> time >> thread >> std::ws, rest);) {
        lines.push_back(rest);
    }
    return lines;
}

TEST(Logger, WritesEveryKindOfRecordAsOneLine) {
    const LogCapture log;
    // A line break in a message must not start a second record: CR comes out as the characters
    // \x0d and LF as \n.
    LogRuntimeInfo("file", 1, u"grüß\r\nforged", 1);
    // A null file and a null message are written as empty text.
    LogRuntimeInfoA(nullptr, 2, nullptr, 10);
    LogRuntimeInfoBinary("file", 3, "\x01\xAB", 2, 20);
    LogRuntimeInfoFormat("file", 4, "%s=%d", 1, "n", 7);
    LogAssert("file", 5, "pEl");

    EXPECT_THAT(records(log.text()),
                testing::ElementsAre("level 1 file(1): grüß\\x0d\\nforged", "level 10 (2): ", "level 20 file(3): 01 ab",
                                     "level 1 file(4): n=7", "assertion file(5): pEl"));
    EXPECT_THAT(log.text(),
                testing::ContainsRegex("^[0-9]{4}-[01][0-9]-[0-3][0-9] [0-9:]{8}\\.[0-9]{3} [0-9]+/[0-9]+ "));
}

TEST(Logger, LinesFromManyThreadsStayWhole) {
    const LogCapture log;
    const std::string message(10000, 'x');
    const auto write = [&] {
        for (int i = 0; i < 50; ++i) LogRuntimeInfoA("file", 1, message.c_str(), 1);
    };
    { const std::jthread writers[] = {std::jthread(write), std::jthread(write), std::jthread(write)}; }
    // The jthreads joined at the end of their block, so all 3 * 50 = 150 records are written. A
    // record torn by another thread would not compare equal and would lower the count.
    EXPECT_EQ(std::ranges::count(records(log.text()), "level 1 file(1): " + message), 150);
}

TEST(Logger, MakesItsFolderKeepsItsFilePrivateAndFollowsNoLink) {
    const fs::path folder = makeFolder() / "new";
    const ScopedRegistryValue setting(HKEY_CURRENT_USER, kLoggingKey, u"Folder", folder.u16string());
    const LogCapture log;
    LogRuntimeInfoA("file", 1, "first", 1);
    EXPECT_EQ(fs::status(folder / "hxlov.log").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // The log's name now leads to the earlier log through a link. Had the second write followed
    // it, "second" would stand in "victim".
    fs::rename(folder / "hxlov.log", folder / "victim");
    fs::create_symlink("victim", folder / "hxlov.log");
    LogRuntimeInfoA("file", 2, "second", 1);
    EXPECT_THAT(records(readFile(folder / "victim")), testing::ElementsAre("level 1 file(1): first"));
}

}  // namespace
}  // namespace hxlov::test
