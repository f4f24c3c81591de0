#include "win32/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <tuple>

#include "win32/descriptor.h"
#include "win32/files.h"
#include "win32/registry_file.h"
#include "win32/text.h"

namespace hxlov {

enum class Hive { Machine, User };

struct RegistryHandle {
    Hive hive;
    std::u16string_view path;
    bool opened = false;
};

constinit const RegistryHandle kClassesRoot{Hive::Machine, u"Software\\Classes"};
constinit const RegistryHandle kCurrentUser{Hive::User, {}};
constinit const RegistryHandle kLocalMachine{Hive::Machine, {}};

namespace {

constexpr std::size_t kLargestFile = std::size_t{16} << 20;
constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kLockFileMode = 0660;

/// A file's times are coarse, so a stamp vouches only for a file that is at least this old.
constexpr std::time_t kSecondsToSettle = 2;

std::atomic<std::uint64_t> g_generation;

struct OpenedKey : RegistryHandle {
    OpenedKey(Hive inHive, std::u16string fullPath) : RegistryHandle{inHive, {}, true}, storage(std::move(fullPath)) {
        path = storage;
    }
    const std::u16string storage;
};

std::u16string fullPath(HKEY root, std::u16string_view key) { return concat(root->path, u"\\", key); }

/// The registry names code to load, so a set-user-id program does not let its caller choose one.
std::string trustedVariable(const char* name) {
    const char* value = secure_getenv(name);
    return value ? value : "";
}

LSTATUS readText(const std::string& file, std::string& text) {
    const Descriptor descriptor = Descriptor::open(file, O_RDONLY | O_NONBLOCK);
    if (!descriptor) return errno == ENOENT ? ERROR_SUCCESS : statusFromErrno(errno);
    return descriptor.readAll(text, kLargestFile);
}

/// The last version read of one file.
class Cache {
public:
    LSTATUS read(const std::string& file, std::shared_ptr<const RegistryFile>& content) {
        struct stat status {};
        if (stat(file.c_str(), &status) != 0 && errno != ENOENT) return statusFromErrno(errno);
        const Stamp stamp{status.st_dev, status.st_ino, status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};

        const std::lock_guard lock(m_mutex);
        if (m_stamp != stamp) {
            m_stamp.reset();
            const bool settled = std::time(nullptr) - status.st_ctim.tv_sec > kSecondsToSettle;
            if (const LSTATUS failure = refresh(file)) return failure;
            if (settled) m_stamp = stamp;
        }
        content = m_content;
        return ERROR_SUCCESS;
    }

private:
    using Stamp = std::tuple<dev_t, ino_t, off_t, std::time_t, long>;

    LSTATUS refresh(const std::string& file) {
        std::string text;
        if (const LSTATUS failure = readText(file, text)) return failure;
        if (m_content && text == m_text) return ERROR_SUCCESS;
        std::optional<RegistryFile> parsed = RegistryFile::parse(text);
        if (!parsed) return ERROR_BADDB;
        m_content = std::make_shared<const RegistryFile>(std::move(*parsed));
        m_text = std::move(text);
        return ERROR_SUCCESS;
    }

    std::mutex m_mutex;
    std::optional<Stamp> m_stamp;
    std::string m_text;
    std::shared_ptr<const RegistryFile> m_content;
};

/// Gives what `read` makes of the key, or why there is no key.
template <class Read>
LSTATUS readKey(HKEY root, std::u16string_view key, Read read) {
    // Never destroyed: modules read the registry while they are detached at exit.
    static auto& caches = *new std::array<Cache, 2>;

    if (!root) return ERROR_INVALID_HANDLE;
    std::shared_ptr<const RegistryFile> content;
    if (const LSTATUS failure = caches[root->hive == Hive::User].read(registryFileOf(root), content)) return failure;
    const RegistryNode* node = content->root.findKey(root->path);
    if (node) node = node->findKey(key);
    return node ? read(*node) : ERROR_FILE_NOT_FOUND;
}

/// Keeps other writers of a registry file waiting, in this process and in others.
class WriterLock {
public:
    ~WriterLock() {
        if (m_file) flock(m_file.get(), LOCK_UN);  // Closing would leave it with a child forked meanwhile.
    }

    LSTATUS acquire(const std::string& file) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
        if (error) return statusFromErrno(error.value());
        m_file = Descriptor::open(file + ".lock", O_RDWR | O_CREAT | O_NOFOLLOW, kLockFileMode);
        if (!m_file || TEMP_FAILURE_RETRY(flock(m_file.get(), LOCK_EX)) != 0) return statusFromErrno(errno);
        return ERROR_SUCCESS;
    }

private:
    Descriptor m_file;
};

/// Keeps the permissions that an administrator gave the file, and a link that stands in its place.
LSTATUS rewrite(const std::string& file, std::string_view text) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return replaceNativeFile(file, text, kNewFileMode);
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    return error ? statusFromErrno(error.value()) : replaceNativeFile(target, text, status.st_mode & ACCESSPERMS);
}

}  // namespace

std::string registryFileOf(HKEY root) {
    const bool user = root->hive == Hive::User;
    const char* const name = user ? "/user.ini" : "/machine.ini";
    if (const std::string home = registryHome(); !home.empty()) return home + name;
    if (!user) return std::string("/etc/hxlov") + name;
    if (const std::string config = trustedVariable("XDG_CONFIG_HOME"); !config.empty()) return config + "/hxlov" + name;
    if (const std::string home = trustedVariable("HOME"); !home.empty()) return home + "/.config/hxlov" + name;
    return {};
}

std::string registryHome() { return trustedVariable("HXLOV_HOME"); }

std::uint64_t registryGeneration() noexcept { return g_generation; }

LSTATUS readRegistryText(HKEY root, std::u16string_view key, std::u16string_view name, std::u16string& text) {
    return readKey(root, key, [&](const RegistryNode& node) {
        const RegistryNode::Value* value = node.findValue(name);
        if (!value) return ERROR_FILE_NOT_FOUND;
        text = value->text;
        return ERROR_SUCCESS;
    });
}

LSTATUS readRegistryValues(HKEY root, std::u16string_view key, std::vector<RegistryValue>& values) {
    return readKey(root, key, [&](const RegistryNode& node) {
        values.clear();
        for (const auto& value : node.values) values.push_back({value.name, value.text});
        return ERROR_SUCCESS;
    });
}

void RegistryUpdate::createKey(std::u16string_view key) { record(Action::CreateKey, key); }

void RegistryUpdate::setText(std::u16string_view key, std::u16string_view name, std::u16string_view text) {
    record(Action::SetText, key, name, text);
}

void RegistryUpdate::deleteKey(std::u16string_view key) { record(Action::DeleteKey, key); }

void RegistryUpdate::deleteKeyIfEmpty(std::u16string_view key) { record(Action::DeleteKeyIfEmpty, key); }

void RegistryUpdate::deleteValue(std::u16string_view key, std::u16string_view name) {
    record(Action::DeleteValue, key, name);
}

void RegistryUpdate::record(Action action, std::u16string_view key, std::u16string_view name,
                            std::u16string_view text) {
    Change change{action, {}, {}, {}};
    change.key = key;
    change.name = name;
    change.text = text;
    m_changes.push_back(std::move(change));
}

bool RegistryUpdate::apply(const Change& change, RegistryNode& top) const {
    const std::u16string path = fullPath(m_root, change.key);
    const bool creates = change.action == Action::CreateKey || change.action == Action::SetText;
    RegistryNode* const key = creates ? top.createKey(path) : top.findKey(path);
    if (!key) return !creates;

    switch (change.action) {
        case Action::CreateKey: break;
        case Action::SetText: key->createValue(change.name).text = change.text; break;
        case Action::DeleteValue: key->deleteValue(change.name); break;
        case Action::DeleteKeyIfEmpty:
            if (!key->values.empty() || !key->children.empty()) break;
            [[fallthrough]];
        case Action::DeleteKey:
            if (key == top.findKey(m_root->path)) return false;  // A forgotten name must not empty a whole root.
            top.deleteKey(path);
            break;
    }
    return true;
}

LSTATUS RegistryUpdate::commit() {
    if (!m_root) return ERROR_INVALID_HANDLE;
    const std::string file = registryFileOf(m_root);
    if (file.empty()) return ERROR_PATH_NOT_FOUND;

    WriterLock lock;
    if (const LSTATUS failure = lock.acquire(file)) return failure;
    std::string before;
    if (const LSTATUS failure = readText(file, before)) return failure;
    std::optional<RegistryFile> content = RegistryFile::parse(before);
    if (!content) return ERROR_BADDB;
    for (const Change& change : m_changes) {
        if (!apply(change, content->root)) return ERROR_INVALID_PARAMETER;
    }

    const std::string after = content->format();
    if (after.size() > kLargestFile) return ERROR_FILE_TOO_LARGE;
    if (after != before) {
        if (const LSTATUS failure = rewrite(file, after)) return failure;
    }
    ++g_generation;
    m_changes.clear();
    return ERROR_SUCCESS;
}

}  // namespace hxlov

using namespace hxlov;

LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR subKey, DWORD /*options*/, DWORD /*access*/, HKEY* key) noexcept try {
    if (!key) return ERROR_INVALID_PARAMETER;
    *key = nullptr;
    return readKey(parent, textOf(subKey), [&](const RegistryNode&) {
        *key = new OpenedKey(parent->hive, fullPath(parent, textOf(subKey)));
        return ERROR_SUCCESS;
    });
} catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* /*reserved*/, DWORD* type, BYTE* data, DWORD* size) noexcept
    try {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    std::u16string text;
    if (const LSTATUS failure = readRegistryText(key, {}, textOf(name), text)) return failure;
    if (type) *type = REG_SZ;
    if (!size) return ERROR_SUCCESS;

    const DWORD room = std::exchange(*size, static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
    if (!data) return ERROR_SUCCESS;
    if (room < *size) return ERROR_MORE_DATA;
    std::memcpy(data, text.c_str(), *size);
    return ERROR_SUCCESS;
} catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
}

LSTATUS RegCloseKey(HKEY key) noexcept {
    if (!key) return ERROR_INVALID_HANDLE;
    if (key->opened) delete static_cast<const OpenedKey*>(key);
    return ERROR_SUCCESS;
}
