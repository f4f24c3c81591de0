#include "repository/store.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <set>
#include <system_error>

#include "com/error.h"
#include "dbcommon/registry.h"
#include "hxlov/repository.h"
#include "win32/descriptor.h"
#include "win32/paths.h"
#include "win32/text.h"

namespace hxlov::repository {
namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

/// Marks a file as a repository with the tables below: "HXR1".
constexpr LONG kApplicationId = 0x48585231;

constexpr char kTables[] = R"(
    CREATE TABLE tokens (hash BLOB PRIMARY KEY) WITHOUT ROWID;
    CREATE TABLE lists (cuid TEXT PRIMARY KEY, query BLOB NOT NULL, schema BLOB NOT NULL);
    CREATE TABLE properties (list TEXT NOT NULL, object TEXT NOT NULL, path TEXT NOT NULL, value NOT NULL,
                             UNIQUE (object, path));
    CREATE INDEX properties_of_list ON properties (list);
)";

[[noreturn]] void throwCannotCreate(const std::string& file) {
    const std::string reason = std::generic_category().message(errno);
    throwError(E_FAIL, toUtf16("The repository " + file + " cannot be created: " + reason));
}

}  // namespace

std::string Store::configuredFile() {
    // The host and its server must find the same file, whatever their working directories.
    std::string file = nativePath(GetRegistryValue(kRegistryKey, {}, kFileValue).value_or(u""));
    if (!file.starts_with('/')) {
        throwError(E_FAIL, concat(u"No repository is set up: the value \"", kFileValue, u"\" of the registry key \"",
                                  kRegistryKey, u"\" must hold an absolute path"));
    }
    return file;
}

Store Store::open(const std::string& file) {
    Store store(file);
    if (store.selectNumber("PRAGMA application_id") != kApplicationId) {
        throwError(E_FAIL, toUtf16(file + " is not a repository"));
    }
    return store;
}

Store Store::openOrCreate(const std::string& file) {
    // A file that exists is not opened here: closing it would drop the locks that SQLite holds in this process.
    if (!Descriptor::open(file, O_WRONLY | O_CREAT | O_EXCL, kOwnerOnly) && errno != EEXIST) throwCannotCreate(file);

    const Store store(file);
    store.m_connection.execute("BEGIN IMMEDIATE");
    if (store.selectNumber("SELECT count(*) FROM sqlite_schema") == 0) {
        if (chmod(file.c_str(), kOwnerOnly) != 0) throwCannotCreate(file);
        store.m_connection.execute(kTables);
        store.m_connection.execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    }
    store.m_connection.execute("COMMIT");
    return open(file);
}

void Store::addToken(std::string_view hash) const {
    Statement(m_connection, "INSERT INTO tokens VALUES (?)").run(hash);
}

bool Store::hasToken(std::string_view hash) const {
    return Statement(m_connection, "SELECT 1 FROM tokens WHERE hash = ?").run(hash);
}

void Store::replaceList(std::u16string_view cuid, const StoredDefinition& definition,
                        std::span<const StoredObject> objects) const {
    // The old definition may hold a password, which must not linger in a free page.
    m_connection.execute("PRAGMA secure_delete = ON; BEGIN IMMEDIATE");
    Statement(m_connection, "REPLACE INTO lists VALUES (?, ?, ?)").run(cuid, definition.query, definition.schema);
    Statement(m_connection, "DELETE FROM properties WHERE list = ?").run(cuid);
    Statement insert(m_connection, "INSERT INTO properties VALUES (?, ?, ?, ?)");
    for (const StoredObject& object : objects) {
        for (const StoredProperty& property : object.properties) {
            std::visit([&](const auto& value) { insert.run(cuid, object.cuid, property.path, value); }, property.value);
        }
    }
    m_connection.execute("COMMIT");
}

std::optional<StoredDefinition> Store::findDefinition(std::u16string_view cuid) const {
    Statement select(m_connection, "SELECT query, schema FROM lists WHERE cuid = ?");
    if (!select.run(cuid)) return std::nullopt;
    return StoredDefinition{select.bytes(0), select.bytes(1)};
}

std::vector<StoredObject> Store::findObjects(std::span<const std::u16string> cuids) const {
    m_connection.execute("BEGIN");
    Statement select(m_connection, "SELECT path, value FROM properties WHERE object = ? ORDER BY rowid");
    std::vector<StoredObject> objects;
    std::set<std::u16string_view> seen;
    for (const std::u16string& cuid : cuids) {
        if (!seen.insert(cuid).second || !select.run(cuid)) continue;
        StoredObject& object = objects.emplace_back(StoredObject{cuid, {}});
        do {
            StoredProperty& property = object.properties.emplace_back(StoredProperty{select.text(0), {}});
            if (select.isNumber(1)) {
                property.value = select.number(1);
            } else {
                property.value = select.text(1);
            }
        } while (select.next());
    }
    m_connection.execute("COMMIT");
    return objects;
}

std::optional<std::u16string> Store::findNewestInstance(std::u16string_view parentCuid) const {
    Statement select(m_connection, R"(
        SELECT parent.object FROM properties AS parent
        JOIN properties AS instance ON instance.object = parent.object AND instance.path = 'KP_INSTANCE_OBJECT'
        LEFT JOIN properties AS ended ON ended.object = parent.object AND ended.path = 'KP_ENDTIME'
        WHERE parent.path = 'KP_PARENT_CUID' AND parent.value = ? AND instance.value = 1
        ORDER BY ended.value DESC LIMIT 1)");
    if (!select.run(parentCuid)) return std::nullopt;
    return select.text(0);
}

LONG Store::selectNumber(const char* sql) const {
    Statement select(m_connection, sql);
    return select.run() ? select.number(0) : 0;
}

}  // namespace hxlov::repository
