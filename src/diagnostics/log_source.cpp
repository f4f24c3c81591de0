/*
 * Passes a source's records on to the bound logger, with the source's name where the logger takes
 * a file name. The three levels meet in write, and assertions go to AssertIfEnabled.
 */
#include "diagnostics/log_source.h"

#include <new>
#include <string>

#include "com/error.h"
#include "diagnostics/logger_binding.h"

namespace hxlov {

void LogSource::error(std::u16string_view message, Location where) const noexcept {
    write(kErrorLevel, message, where);
}

void LogSource::notice(std::u16string_view message, Location where) const noexcept {
    write(kNoticeLevel, message, where);
}

void LogSource::detail(std::u16string_view message, Location where) const noexcept {
    write(kDetailLevel, message, where);
}

void LogSource::fail(HRESULT hr, std::u16string_view message, Location where) const {
    // Logged before the throw, since the exception does not carry the message.
    error(message, where);
    throw _com_error(hr);
}

void LogSource::assertionFailed(const char* expression, Location where) const noexcept {
    AssertIfEnabled(m_name, static_cast<int>(where.line()), expression);
}

bool LogSource::assertionsEnabled() noexcept { return g_assertsEnabled; }

void LogSource::write(int level, std::u16string_view message, Location where) const noexcept try {
    // Asked first, to spare the copy below when the record is not wanted. The copy is needed
    // because a view need not end in a zero.
    if (!IsLoggingLevelEnabled(level)) return;
    LogRuntimeInfo(m_name, static_cast<int>(where.line()), std::u16string(message).c_str(), level);
} catch (const std::bad_alloc&) {
    // The record is lost.
}

}  // namespace hxlov
