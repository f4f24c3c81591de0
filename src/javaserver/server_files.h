// The files by which hosts find their servers: an IOR file and a lock file for each host process.
//
// They lie by default in the temporary folder, among other programs' and other users' files. So only
// the current user's regular files count, and only under exactly the names that a host gives them.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hxlov {

/// This process's IOR file in `directory`, which has no separator at its end.
std::u16string iorFileIn(std::u16string_view directory);

/// This process's lock file, and the files of all hosts, in the directory of `iorFile`.
std::u16string lockFileBeside(std::u16string_view iorFile);
std::vector<std::u16string> iorFilesBeside(std::u16string_view iorFile);
std::vector<std::u16string> lockFilesBeside(std::u16string_view iorFile);

/// `directory` + name, for each name in it that matches. Empty when it cannot be listed.
std::vector<std::u16string> listDirectoryFiles(std::u16string_view directory, std::u16string_view pattern);

struct IorContent {
    enum class State {
        Absent,  ///< Or not to be trusted: the server that it names would be sent tokens and passwords.
        Unreadable,
        Empty,
        Present,
    };

    bool operator==(const IorContent&) const = default;

    State state;
    std::string text{};
};

IorContent readIorFile(std::u16string_view path);

}  // namespace hxlov
