// Localized texts. A collection reads its module's own string table (win32/library.h), for every
// locale. Any thread may call these.

#pragma once

#include <memory>

#include "tavlib/wide_string.h"

namespace Tavlib301 {

class SResCollection {
public:
    explicit SResCollection(HMODULE module) noexcept : m_module(module) {}

    /// False, with an empty text, when there is none of that id.
    bool GetString(std::u16string& text, UINT id, LCID locale) const;

private:
    HMODULE m_module;
};

/// Works between an Initialize and its Terminate; such pairs may nest.
struct SResManager {
    static void Initialize() noexcept;
    static void Terminate() noexcept;

    /// Null while the manager is not initialised, or without a module. A collection outlives Terminate.
    static std::shared_ptr<const SResCollection> GetCollection(std::u16string_view name, std::u16string_view directory,
                                                               HMODULE module);
};

struct SLocale {
    /// The id of a name such as "en-US"; 0 for an unknown one.
    static LCID Rfc1766ToLcid(std::u16string_view name);
};

}  // namespace Tavlib301
