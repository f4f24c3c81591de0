// Registry scripts: one text that says both how to register a class and how to unregister it.
//
//     HKCR {
//         NoRemove CLSID {
//             ForceRemove %ClassUUID% = s '%HelpString%' {
//                 InprocServer32 = s '%MODULE%' { val ThreadingModel = s 'Both' }
//             }
//         }
//     }
//
// Words are separated by white space. Unregistering removes a key with all below it, unless it is marked
// NoRemove; registering first removes a key that is marked ForceRemove.

#pragma once

#include <map>
#include <string>

#include "win32/registry.h"

namespace hxlov {

/// What %NAME% stands for. A replacement is always data: it can hold blanks, quotes and braces.
using Replacements = std::map<std::u16string, std::u16string, std::less<>>;

/// Adds the script's changes to `classes`, an update of HKEY_CLASSES_ROOT. A faulty script throws E_INVALIDARG.
void runRegistryScript(std::u16string_view script, const Replacements& replacements, bool registering,
                       RegistryUpdate& classes);

}  // namespace hxlov
