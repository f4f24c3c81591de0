// Paths as text. "\" and "/" are both separators; the one that is added is "\".

#pragma once

#include "tavlib/wide_string.h"

namespace Tavlib301 {

/// Leaves an empty text empty, which would otherwise turn into the root.
void AppendSlashToDir(std::u16string& directory);

/// Removes one separator from the end, unless it is all there is.
void StripSlashOffDirEnd(std::u16string& directory);

/// The directory that holds the last component, with its separator; empty when the path names none.
SWCharString GetParentLevelDir(std::u16string_view path);

struct SPathParts {
    SWCharString directory;  ///< With the drive and the last separator.
    SWCharString fileName;
    SWCharString extension;  ///< With its dot.
};

SPathParts SplitPathEx(std::u16string_view path);

}  // namespace Tavlib301
