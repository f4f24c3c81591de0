// Path helpers that the database components share. They keep no state; any thread may call them.

#pragma once

#include <string>
#include <string_view>

namespace hxlov {

bool IsWindowsNT() noexcept;

std::u16string GetTempDirectory();

/// When the path exists but what it is cannot be told, `isDirectory` keeps its value, and an assertion is recorded.
bool PathExists(std::u16string_view path, bool& isDirectory);

/// Whether the path names neither a drive nor a network share. One that starts at the root is relative.
bool IsRelativePath(std::u16string_view path) noexcept;

/// `relativePath` seen from `startingDirectory`, with "." and ".." resolved and "\" throughout. A starting
/// directory that begins with "/" is on the drive "C:". What cannot be resolved comes back as it was.
std::u16string ResolveRelativePath(std::u16string_view relativePath, std::u16string_view startingDirectory);

}  // namespace hxlov
