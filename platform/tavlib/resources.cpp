#include "tavlib/resources.h"

#include <unicode/uloc.h>

#include <atomic>

#include "win32/library.h"

namespace Tavlib301 {
namespace {
std::atomic<int> g_users = 0;
}

bool SResCollection::GetString(std::u16string& text, UINT id, LCID /*locale*/) const {
    text = hxlov::stringResource(m_module, id);
    return !text.empty();
}

void SResManager::Initialize() noexcept { ++g_users; }

void SResManager::Terminate() noexcept { --g_users; }

std::shared_ptr<const SResCollection> SResManager::GetCollection(std::u16string_view /*name*/,
                                                                 std::u16string_view /*directory*/, HMODULE module) {
    return g_users > 0 && module ? std::make_shared<const SResCollection>(module) : nullptr;
}

LCID SLocale::Rfc1766ToLcid(std::u16string_view name) {
    char locale[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(hxlov::toUtf8(name).c_str(), locale, sizeof locale, nullptr, &status);
    return status == U_ZERO_ERROR ? uloc_getLCID(locale) : 0;
}

}  // namespace Tavlib301
