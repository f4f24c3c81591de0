/*
 * Turns a search path into directories and uses them to load libraries or list files.
 * SplitSearchPath expands the variables, cuts at ";" and closes the directories with a separator,
 * so that both users can append a name directly. GetDefaultSearchPath builds such a path from the
 * places of the program and a module.
 */
#include "dbcommon/search_path.h"

#include <algorithm>
#include <new>
#include <optional>

#include "com/hresult.h"
#include "dbcommon/registry.h"
#include "diagnostics/log_source.h"
#include "tavlib/environment.h"
#include "tavlib/files.h"
#include "tavlib/paths.h"
#include "win32/library.h"
#include "win32/paths.h"

namespace hxlov {
namespace {

using Tavlib301::SEnv;
using Tavlib301::SFileSys;

constexpr LogSource kLog{"searchpath"};

constexpr int kMostRounds = 32;
constexpr std::size_t kLongestExpansion = std::size_t{1} << 18;
constexpr std::size_t kPathLimit = 65534;

/// Removes the text up to the next "%", and that "%".
std::u16string_view takeUpToPercent(std::u16string_view& rest) noexcept {
    const std::u16string_view piece = rest.substr(0, rest.find(u'%'));
    // Without a "%" the piece is the whole rest, and the minimum keeps the removal from running
    // past the end.
    rest.remove_prefix(std::min(piece.size() + 1, rest.size()));
    return piece;
}

/// Nothing when the result grows too long.
std::optional<std::u16string> expandOnce(std::u16string_view rest) {
    std::u16string result;
    // Takes plain text and a name by turns: "a%B%c" gives "a", the value of B, then "c". An empty
    // name, as in "%%", adds nothing, and after an unpaired "%" the rest of the text is the name.
    while (!rest.empty()) {
        result += takeUpToPercent(rest);
        if (const std::u16string_view name = takeUpToPercent(rest); !name.empty()) result += SEnv::GetEnv(name);
        if (result.size() > kLongestExpansion) return std::nullopt;
    }
    return result;
}

void putProductOnPath() {
    WCHAR directory[512];
    if (!GetRegistryString(u"Software\\Morvane\\Suite 11.5\\default", nullptr, u"BINDIR", directory)) return;
    const Tavlib301::SWCharString path = SEnv::GetEnv(u"PATH");
    // PATH gives back in its native form what was put there.
    if (path.find(directory) || path.find(toUtf16(nativePath(directory)))) return;
    const std::u16string extended = concat(directory, u";", path);
    // The length counts the directory, the ";" and the old value. If it reaches the limit, PATH
    // stays as it was.
    if (extended.size() < kPathLimit) setEnvironmentVariable(u"PATH", extended);
}

}  // namespace

HRESULT GetModuleDirectory(HMODULE module, std::u16string& directory) {
    directory = GetDirectoryPart(moduleFileName(module));
    return directory.empty() ? E_UNEXPECTED : S_OK;
}

std::u16string GetDefaultSearchPath(HMODULE module) {
    std::u16string searchPath;
    // The null handle stands for the program. A directory that cannot be found is left out
    // together with its ";".
    for (const HMODULE each : {HMODULE{}, module}) {
        std::u16string directory;
        if (SUCCEEDED(GetModuleDirectory(each, directory))) {
            searchPath += concat(searchPath.empty() ? u"" : u";", directory);
        }
    }
    return searchPath;
}

std::u16string GetDirectoryPart(std::u16string_view path) { return Tavlib301::SplitPathEx(path).directory; }

std::u16string GetFileNamePart(std::u16string_view path) {
    const Tavlib301::SPathParts parts = Tavlib301::SplitPathEx(path);
    return parts.fileName + parts.extension;
}

std::u16string ExpandEnvironmentReferences(std::u16string_view text) {
    std::u16string result(text);
    // Values may hold further references, hence the rounds. If A is "%A%%A%", the text "%A%"
    // doubles each time: round 16 gives 196608 characters, round 17 would pass 262144, and the
    // result of round 16 is kept.
    for (int round = 0; round < kMostRounds && result.find(u'%') != result.npos; ++round) {
        std::optional<std::u16string> expanded = expandOnce(result);
        if (!expanded) break;
        result = std::move(*expanded);
    }
    return result;
}

StringList SplitSearchPath(std::u16string_view searchPath) {
    // Expansion comes before the cut, so a variable that holds "a;b" yields two directories.
    StringList directories = Tokenize(ExpandEnvironmentReferences(searchPath), u";");
    for (std::u16string& directory : directories) Tavlib301::AppendSlashToDir(directory);
    return directories;
}

HMODULE LoadLibraryQuiet(const std::u16string& file) noexcept {
    // Keeps the system from showing a message box over a missing file. The mode belongs to the
    // whole process, so the previous one is put back below.
    const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // With a full path, this flag makes the system look for the library's own dependencies in its
    // directory first.
    const HMODULE library = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetErrorMode(previousMode);
    return library;
}

HMODULE LoadLibraryFromSearchPath(std::u16string_view name, std::u16string_view searchPath) noexcept try {
    // PATH must be ready before the load, because the system also searches it for the libraries
    // that this one needs.
    if (equalsNoCase(name, u"hxdb_vestra.dll")) putProductOnPath();
    if (searchPath.empty()) return LoadLibraryQuiet(std::u16string(name));
    for (const auto& directory : SplitSearchPath(searchPath)) {
        // A library that is present but fails to load does not end the search. The caller owns the
        // handle.
        if (const HMODULE library = LoadLibraryQuiet(concat(directory, name))) return library;
    }
    return nullptr;
} catch (const std::bad_alloc&) {
    return nullptr;
}

HRESULT FindFilesInSearchPath(std::u16string_view pattern, std::u16string_view searchPath, StringList& files) {
    if (pattern.empty() || searchPath.empty()) return E_INVALIDARG;
    for (const auto& searchDirectory : SplitSearchPath(searchPath)) {
        kLog.assertThat(!searchDirectory.isEmpty(), "!searchDirectory.isEmpty ()");
        // A directory that does not exist is passed over without a record.
        if (!SFileSys::isDir(searchDirectory)) continue;
        try {
            for (const auto& foundFileName : SFileSys::listing(searchDirectory, pattern)) {
                kLog.assertThat(!foundFileName.isEmpty(), "!foundFileName.isEmpty ()");
                files.emplace_back(searchDirectory + foundFileName);
            }
        } catch (const Tavlib301::SFileSysException&) {
            // Matches found before the failure stay in the list, and the search goes on with the
            // next directory. The result is S_OK even when nothing matched.
            kLog.assertionFailed("false");
        }
    }
    return S_OK;
}

}  // namespace hxlov
