#include "startup/startup.h"

#include <gtest/gtest.h>

#include <optional>

#include "diagnostics/logger_binding.h"
#include "shortage/shortage.h"
#include "state/module_state.h"
#include "support/log.h"
#include "support/world.h"
#include "win32/library.h"

namespace hxlov::test {
namespace {

TEST(StartUp, AStopEndsLoggingAndOnlyTheFinalCleanUpEndsTheTexts) {
    enableLogging();
    // Any loaded library will do as the owner of the string table.
    const HMODULE module = LoadLibraryW((componentFolder() / "hxlogger.so").u16string().c_str());
    ASSERT_TRUE(hxlovStartUp(module));
    EXPECT_TRUE(IsLoggerBound());

    hxlovCleanUp(false);
    EXPECT_FALSE(IsLoggerBound());
    ASSERT_TRUE(g_pResourceStrings);
    EXPECT_EQ(g_pResourceStrings->GetString(301, 1033), u"User Name");

    hxlovCleanUp(true);
    EXPECT_FALSE(g_pResourceStrings);
    FreeLibrary(module);
}

TEST(StartUp, FailsOnlyWhenThereIsNoRoomToHoldTheTexts) {
    const HMODULE module = LoadLibraryW((componentFolder() / "hxlogger.so").u16string().c_str());
    for (std::size_t granted = 0;; ++granted) {
        std::optional<Shortage> shortage(std::in_place, Shortage::Kind::Passing, granted);
        const BOOL started = hxlovStartUp(module);
        const bool struck = shortage->hasStruck();
        shortage.reset();
        EXPECT_EQ(started != FALSE, g_pResourceStrings != nullptr) << "allocation " << granted;
        hxlovCleanUp(true);
        if (!struck) break;
    }
    FreeLibrary(module);
}

}  // namespace
}  // namespace hxlov::test
