#include "javaserver/server_files.h"

#include "diagnostics/log_source.h"
#include "tavlib/files.h"
#include "tavlib/paths.h"
#include "win32/files.h"
#include "win32/process.h"
#include "win32/text.h"

namespace hxlov {
namespace {

using namespace Tavlib301;

constexpr LogSource kLog{"javaserver"};

constexpr std::size_t kMaxIorBytes = 64 << 10;

/// A file name with a process id in its middle.
struct NameForm {
    std::u16string ownName() const { return concat(prefix, toText(GetCurrentProcessId()), suffix); }

    bool matches(std::u16string_view name) const {
        if (name.size() <= prefix.size() + suffix.size()) return false;
        const auto id = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        return name.starts_with(prefix) && name.ends_with(suffix) && id.front() != u'0' &&
               id.find_first_not_of(u"0123456789") == id.npos;
    }

    std::u16string_view prefix;
    std::u16string_view suffix;
};

constexpr NameForm kIorName{u"", u".IOR"};
constexpr NameForm kLockName{u"hxdb_javaserver_", u".lck"};

std::vector<std::u16string> filesBeside(std::u16string_view iorFile, const NameForm& form) {
    const std::u16string directory = GetParentLevelDir(iorFile);
    std::vector<std::u16string> files = listDirectoryFiles(directory, concat(u"*", form.suffix));
    std::erase_if(files, [&](std::u16string_view file) {
        return !form.matches(file.substr(directory.size())) || !isOwnFile(file);
    });
    return files;
}

}  // namespace

std::u16string iorFileIn(std::u16string_view directory) { return concat(directory, u"\\", kIorName.ownName()); }

std::u16string lockFileBeside(std::u16string_view iorFile) {
    return concat(GetParentLevelDir(iorFile), kLockName.ownName());
}

std::vector<std::u16string> iorFilesBeside(std::u16string_view iorFile) { return filesBeside(iorFile, kIorName); }

std::vector<std::u16string> lockFilesBeside(std::u16string_view iorFile) { return filesBeside(iorFile, kLockName); }

std::vector<std::u16string> listDirectoryFiles(std::u16string_view directory, std::u16string_view pattern) {
    kLog.assertThat(!directory.empty(), "!searchDirectory.isEmpty ()");
    std::vector<std::u16string> files;
    if (!SFileSys::isDir(directory)) return files;
    try {
        for (const SWCharString& name : SFileSys::listing(directory, pattern)) {
            kLog.assertThat(!name.empty(), "!foundFileName.isEmpty ()");
            files.push_back(concat(directory, name));
        }
    } catch (const SFileSysException&) {
        kLog.assertionFailed("false");
    }
    return files;
}

IorContent readIorFile(std::u16string_view path) {
    using enum IorContent::State;

    std::string text;
    switch (readPrivateFile(path, text, kMaxIorBytes)) {
        case ERROR_SUCCESS: break;
        case ERROR_FILE_TOO_LARGE:
        case ERROR_GEN_FAILURE: return {Unreadable};
        default: return {Absent};
    }
    if (text.empty()) return {Empty};
    text.erase(text.find_last_not_of("\r\n") + 1);
    return {Present, std::move(text)};
}

}  // namespace hxlov
