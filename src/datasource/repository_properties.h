// Reads the properties of a repository object by name. A property that is missing is thrown as the repository's
// failure, unless the reader's name says that it is optional.

#pragma once

#include <string>
#include <vector>

#include "com/calls.h"
#include "hxlov/repository.h"

namespace hxlov {

class RepositoryProperties {
public:
    explicit RepositoryProperties(ISVaultobj* object) : m_properties(get(object, &ISVaultobj::Properties)) {}

    CComBSTR text(std::u16string_view name) const;
    /// Empty when it is missing.
    CComBSTR optionalText(std::u16string_view name) const;

    LONG number(std::u16string_view name) const;
    /// 0 when it is missing.
    LONG optionalNumber(std::u16string_view name) const;

    RepositoryProperties nested(std::u16string_view name) const { return nestedIn(CComVariant(name)); }
    /// By position, counted from 1.
    RepositoryProperties nestedAt(LONG position) const { return nestedIn(CComVariant(position)); }

    /// How many of these properties have a number for a name.
    LONG itemCount() const;

    /// The texts "1" to "KP_TOTAL" of the nested list `name`.
    std::vector<CComBSTR> texts(std::u16string_view name) const;

private:
    explicit RepositoryProperties(CComPtr<ISProperties> properties) : m_properties(std::move(properties)) {}

    RepositoryProperties nestedIn(const VARIANT& key) const;
    CComPtr<ISProperty> property(std::u16string_view name) const;
    /// Null when it is missing.
    CComPtr<ISProperty> optionalProperty(std::u16string_view name) const;

    CComPtr<ISProperties> m_properties;
};

}  // namespace hxlov
