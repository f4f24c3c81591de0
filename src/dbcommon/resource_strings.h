// A module's localized texts.
//
// Init and Terminate need the object to themselves; between them any thread may read.

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tavlib/resources.h"

namespace hxlov {

class ResourceStringCollection {
public:
    ResourceStringCollection() = default;
    ResourceStringCollection(const ResourceStringCollection&) = delete;
    ResourceStringCollection& operator=(const ResourceStringCollection&) = delete;
    ~ResourceStringCollection() { Terminate(); }

    void Init(std::u16string_view collectionName, HMODULE module);
    /// Lets go of the resource manager. The texts stay readable.
    void Terminate() noexcept;

    /// Empty before Init, and for an unknown id.
    std::u16string GetString(UINT id, LCID locale) const;
    /// For a name such as "en-US"; the empty name is that one too.
    std::u16string GetStringForLocaleName(UINT id, std::u16string_view localeName) const;

private:
    std::shared_ptr<const Tavlib301::SResCollection> m_collection;
    bool m_initialised = false;
};

}  // namespace hxlov
