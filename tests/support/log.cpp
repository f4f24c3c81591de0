#include "support/log.h"

#include <gtest/gtest.h>

#include "diagnostics/logger_binding.h"
#include "support/world.h"
#include "win32/text.h"

namespace hxlov::test {

std::filesystem::path enableLogging() {
    const std::filesystem::path folder = makeFolder();
    RegistryUpdate update(HKEY_LOCAL_MACHINE);
    update.setText(kProductKey, u"CommonFiles", componentFolder().u16string() + u"\\");
    update.setText(kLoggingKey, u"Level", toText(kDetailLevel));
    update.setText(kLoggingKey, u"Asserts", u"1");
    update.setText(kLoggingKey, u"Folder", folder.u16string());
    EXPECT_EQ(update.commit(), ERROR_SUCCESS);
    return folder / "hxlov.log";
}

LogCapture::LogCapture() : m_file(enableLogging()) {
    // A new binding makes the logger, which all modules share, read its settings again.
    LoadLogger(kDetailLevel, 0);
    EXPECT_TRUE(IsLoggerBound());
}

LogCapture::~LogCapture() { UnloadLogger(); }

std::string LogCapture::text() const { return readFile(m_file); }

}  // namespace hxlov::test
