#include "diagnostics/logger_binding.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <thread>

#include "diagnostics/log_source.h"
#include "support/log.h"
#include "support/world.h"
#include "win32/library.h"
#include "win32/paths.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::Not;

constexpr LogSource kLog{"source"};

class LoggerBinding : public testing::Test {
protected:
    ~LoggerBinding() override { UnloadLogger(); }
    std::string text() const { return readFile(m_file); }

    const std::filesystem::path m_file = enableLogging();
};

TEST_F(LoggerBinding, ARecordPassesUpToTheConfiguredLevelCappedAtTwenty) {
    const std::tuple<LPCWSTR, int, std::string> cases[] = {
        {u"-1", -1, ""}, {u"0", 0, ""}, {u"1", 1, "E"}, {u"19", 19, "EN"}, {u"25", 20, "END"}};
    for (const auto& [setting, level, expected] : cases) {
        const ScopedRegistryValue value(HKEY_CURRENT_USER, kLoggingKey, u"Level", setting);
        LoadLogger(-1, 0);
        EXPECT_EQ(GetCurrentLoggingLevel(), level);
        kLog.error(u"E");
        kLog.notice(u"N");
        kLog.detail(u"D");
        LogRuntimeInfo("source", 1, u"X", 21);
        UnloadLogger();

        std::string written = text();
        std::erase_if(written, [](char character) { return character < 'A' || character > 'Z'; });
        EXPECT_EQ(written, expected);
        std::filesystem::remove(m_file);
    }
}

TEST_F(LoggerBinding, AnAssertionIsRecordedWithItsLineOnlyWhenItFailsAndAssertionsAreOn) {
    LoadLogger(-1, 0);
    EXPECT_TRUE(kLog.assertThat(true, "held"));
    EXPECT_FALSE(kLog.assertThat(false, "broken"));
    EXPECT_THAT(text(), HasSubstr("source(" + std::to_string(__LINE__ - 1) + "): broken\n"));

    const ScopedRegistryValue off(HKEY_LOCAL_MACHINE, kLoggingKey, u"Asserts", std::nullopt);
    LoadLogger(-1, 0);
    EXPECT_TRUE(g_assertsEnabled) << "a negative argument keeps the binding";
    LoadLogger(1, 0);
    EXPECT_FALSE(kLog.assertThat(false, "unheard"));
    EXPECT_THAT(text(), Not(testing::ContainsRegex("held|unheard")));
}

TEST_F(LoggerBinding, AfterUnbindingNothingIsWrittenAndTheLibraryIsGone) {
    LoadLogger(-1, 0);
    LoadLogger(kDetailLevel, 0);
    UnloadLogger();
    EXPECT_EQ(GetCurrentLoggingLevel(), 0);
    EXPECT_FALSE(IsLoggingLevelEnabled(0));
    EXPECT_TRUE(g_assertsEnabled);
    kLog.error(u"late");
    kLog.assertionFailed("late");
    EXPECT_EQ(text(), "");
    EXPECT_THAT(readFile("/proc/self/maps"), Not(HasSubstr("hxlogger")));
}

TEST_F(LoggerBinding, AFailedBindingIsSilentAndFinal) {
    const std::u16string good = componentFolder().u16string() + u"/";
    const std::optional<std::u16string> folders[] = {std::nullopt, u"/nowhere/", std::u16string(MAX_PATH, u'/') + good};
    for (const auto& folder : folders) {
        const auto bindTwice = [&] {
            {
                const ScopedRegistryValue value(HKEY_LOCAL_MACHINE, kProductKey, u"CommonFiles", folder);
                LoadLogger(-1, 0);
            }
            LoadLogger(-1, 0);
            kLog.error(u"unheard");
            LogAssert("source", 1, "unheard");
            std::_Exit(IsLoggerBound());
        };
        EXPECT_EXIT(bindTwice(), ExitedWithCode(0), "^$");
    }
    EXPECT_EQ(text(), "");
}

TEST_F(LoggerBinding, AnAbsentEntryPointDropsOnlyItsOwnRecords) {
    const std::u16string program = moduleFileName(nullptr);
    const ScopedRegistryValue value(HKEY_LOCAL_MACHINE, kProductKey, u"CommonFiles", splitPath(program).directory);
    const auto writeAllKinds = [] {
        LoadLogger(-1, 5);
        LogRuntimeInfo("source", 1, u"no entry point", 0);
        LogRuntimeInfoA("source", 2, "above level 0", 1);
        LogRuntimeInfoA("source", 3, "passes", 0);
        AssertIfEnabled("source", 4, "FALSE");
        std::_Exit(0);
    };
    EXPECT_EXIT(writeAllKinds(), ExitedWithCode(0), "^<-1 5><passes><source 4 FALSE>$");
}

TEST_F(LoggerBinding, ThreadsMayWriteWhileAnotherUnbinds) {
    std::atomic<int> written = 0;
    const auto write = [&](const std::stop_token& stop) {
        for (; !stop.stop_requested(); ++written) kLog.error(u"busy");
    };
    const std::jthread writers[] = {std::jthread(write), std::jthread(write)};
    for (int round = 0; round < 50; ++round) {
        LoadLogger(-1, 0);
        for (const int before = written; written < before + 5;) std::this_thread::yield();
        UnloadLogger();
    }
    EXPECT_THAT(text(), HasSubstr("busy"));
}

}  // namespace
}  // namespace hxlov::test
