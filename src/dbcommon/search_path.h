// Finding libraries and files along a search path: directories separated by ";", in which %NAME% stands
// for an environment variable.

#pragma once

#include <string>
#include <string_view>

#include "dbcommon/strings.h"
#include "win32/types.h"

namespace hxlov {

/// With its trailing separator. A null module is the program. E_UNEXPECTED leaves `directory` empty.
HRESULT GetModuleDirectory(HMODULE module, std::u16string& directory);

/// The program's directory, then the module's.
std::u16string GetDefaultSearchPath(HMODULE module);

std::u16string GetDirectoryPart(std::u16string_view path);
std::u16string GetFileNamePart(std::u16string_view path);

/// Expands the references in the values too. An unset variable is empty. A variable that refers to
/// itself ends the expansion after a bounded number of rounds and at a bounded length.
std::u16string ExpandEnvironmentReferences(std::u16string_view text);

/// The expanded directories, each with a trailing separator.
StringList SplitSearchPath(std::u16string_view searchPath);

HMODULE LoadLibraryQuiet(const std::u16string& file) noexcept;

/// From the first directory that has it; an empty search path leaves the search to the system. Loading
/// hxdb_vestra.dll changes PATH, so no other thread may use the environment meanwhile.
HMODULE LoadLibraryFromSearchPath(std::u16string_view name, std::u16string_view searchPath) noexcept;

/// Appends the paths of the matches. E_INVALIDARG when the pattern or the search path is empty.
HRESULT FindFilesInSearchPath(std::u16string_view pattern, std::u16string_view searchPath, StringList& files);

}  // namespace hxlov
