// A real repository of the test's own. Failures are thrown.
//
//     const ScopedRepository repository;
//     repository.store("places", definition, levels);
//     EXPECT_EQ(valuesOf(repository.list("places"), nullptr, {"country"}), ...);  // With a ServerWorld.

#pragma once

#include <filesystem>

#include "hxlov/repository.h"
#include "lists/lists.h"
#include "support/registry.h"
#include "support/world.h"

namespace hxlov::test {

/// Registers hxlov and the services that a list needs, and while it lives the registry names its file.
class ScopedRepository {
public:
    ScopedRepository();

    const std::filesystem::path& file() const { return m_file; }
    const CComBSTR& token() const { return m_token; }

    void store(std::string_view cuid, IQueryDefinition* definition, ILOVField* root) const;

    /// A new VELOVDataSource that has the token.
    CComPtr<ILOVDataSource> list(std::string_view cuid) const;

private:
    std::filesystem::path m_file = makeFolder() / "repository.db";
    ScopedRegistryValue m_setting;
    CComBSTR m_token;
};

}  // namespace hxlov::test
