// The repository's file. A Store is opened for one operation and used by one thread; any number of them,
// in any number of processes, may be open at once. Each operation is one transaction. Failures are thrown.

#pragma once

#include <optional>
#include <span>

#include "repository/sqlite.h"
#include "repository/stored_object.h"

namespace hxlov::repository {

/// What the servant needs of a list, in stream form.
struct StoredDefinition {
    std::string query;
    std::string schema;
};

class Store {
public:
    /// The native path of the file that the registry names.
    static std::string configuredFile();

    static Store open(const std::string& file);
    /// Creates the file, for its owner alone, when it is not there.
    static Store openOrCreate(const std::string& file);

    void addToken(std::string_view hash) const;
    bool hasToken(std::string_view hash) const;

    /// Takes the place of all that was stored for the list.
    void replaceList(std::u16string_view cuid, const StoredDefinition& definition,
                     std::span<const StoredObject> objects) const;
    std::optional<StoredDefinition> findDefinition(std::u16string_view cuid) const;

    /// Those that exist, each once, in the order asked for.
    std::vector<StoredObject> findObjects(std::span<const std::u16string> cuids) const;
    /// The CUID of the instance of that object which ended last.
    std::optional<std::u16string> findNewestInstance(std::u16string_view parentCuid) const;

private:
    explicit Store(const std::string& file) : m_connection(file) {}

    LONG selectNumber(const char* sql) const;

    Connection m_connection;
};

}  // namespace hxlov::repository
