/*
 * Ties a module's text collection to the shared resource manager. Init starts the manager and
 * fetches the collection from the module's directory; the lookups then read from it. The flag
 * pairs one Initialize with one Terminate, however often either method is called.
 */
#include "dbcommon/resource_strings.h"

#include <utility>

#include "com/variant.h"
#include "dbcommon/search_path.h"
#include "diagnostics/log_source.h"

namespace hxlov {
namespace {

using Tavlib301::SResManager;

constexpr LogSource kLog{"resdllmgr"};

}  // namespace

void ResourceStringCollection::Init(std::u16string_view collectionName, HMODULE module) {
    // Once only, or the one Terminate would not balance it.
    if (!std::exchange(m_initialised, true)) SResManager::Initialize();

    std::u16string directory;
    const HRESULT hr = GetModuleDirectory(module, directory);
    kLog.assertThat(SUCCEEDED(hr), "SUCCEEDED(hr)");
    // A second Init replaces the collection, even though the manager is not started again.
    m_collection = SResManager::GetCollection(collectionName, directory, module);
}

void ResourceStringCollection::Terminate() noexcept {
    // The destructor calls this too, so the flag must be cleared with the first call.
    if (std::exchange(m_initialised, false)) SResManager::Terminate();
}

std::u16string ResourceStringCollection::GetString(UINT id, LCID locale) const {
    std::u16string text;
    if (m_collection) m_collection->GetString(text, id, locale);
    return text;
}

std::u16string ResourceStringCollection::GetStringForLocaleName(UINT id, std::u16string_view localeName) const {
    return GetString(id, localeName.empty() ? kEnglishUnitedStates : Tavlib301::SLocale::Rfc1766ToLcid(localeName));
}

}  // namespace hxlov
