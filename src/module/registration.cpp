/*
 * Fills one registry script with the values of a class and runs it, for registering and
 * unregistering alike. The values come from the object map entry, the module path and the type
 * library.
 */
#include "module/registration.h"

#include "com/registry_script.h"
#include "typelib/library.h"
#include "win32/text.h"

namespace hxlov {
namespace {

// NoRemove protects the CLSID key, which all servers share, when the class is unregistered.
// ForceRemove clears the class's own key first, so no stale values survive.
constexpr std::u16string_view kScript =
    uR"(
HKCR {
    %ProgID% = s '%HelpString%' {
        CLSID = s '%ClassUUID%'
    }
    %viProgID% = s '%HelpString%' {
        CurVer = s '%ProgID%'
        CLSID = s '%ClassUUID%'
    }
    NoRemove CLSID {
        ForceRemove %ClassUUID% = s '%HelpString%' {
            ProgID = s '%ProgID%'
            VersionIndependentProgID = s '%viProgID%'
            ForceRemove Programmable
            InprocServer32 = s '%MODULE%' {
                val ThreadingModel = s 'Both'
            }
            TypeLib = s '%TypeLibUUID%'
            Version = s '%TypeLibVersion%'
        }
    }
})";

// The class must be listed in kHxlovLib.types, as the search result is dereferenced directly. The
// table holds pointers, hence the second dereference.
std::u16string_view helpStringOf(REFCLSID clsid) {
    return (*std::ranges::find(kHxlovLib.types, clsid, &TypeInfo::guid))->help;
}

}  // namespace

void updateClassRegistry(const ObjectMapEntry& entry, std::u16string_view path, bool registering,
                         RegistryUpdate& classes) {
    // For version 1.5 of HXLOV.VELOVDataSource, ProgID becomes HXLOV.VELOVDataSource.1.5 and
    // viProgID stays HXLOV.VELOVDataSource.
    const Replacements replacements = {
        {u"ClassUUID", toText(entry.clsid)},
        {u"HelpString", std::u16string(helpStringOf(entry.clsid))},
        {u"TypeLibVersion", u"11.5"},  // The product's version, not the library's own 1.5.
        {u"TypeLibUUID", toText(kHxlovLib.libid)},
        {u"ProgID", concat(entry.progId, u".", entry.version)},
        {u"viProgID", std::u16string(entry.progId)},
        {u"APPID", u""},
        {u"MODULE", std::u16string(path)},
    };
    runRegistryScript(kScript, replacements, registering, classes);
}

}  // namespace hxlov
