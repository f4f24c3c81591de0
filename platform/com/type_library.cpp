#include "com/type_library.h"

#include <charconv>

#include "win32/registry.h"
#include "win32/text.h"

namespace hxlov {
namespace {

/// The registry writes a library's version and locale in hexadecimal.
std::u16string hex(unsigned number) {
    char digits[8];
    return toUtf16({digits, std::to_chars(digits, std::end(digits), number, 16).ptr});
}

std::u16string versionOf(const TypeLibrary& library) {
    return hex(library.majorVersion) + u'.' + hex(library.minorVersion);
}

std::u16string keyOf(const TypeLibrary& library) { return u"TypeLib\\" + toText(library.libid); }
std::u16string keyOf(const TypeInfo& type) { return u"Interface\\" + toText(type.guid); }

}  // namespace

void RegisterTypeLib(const TypeLibrary& library, std::u16string_view path, RegistryUpdate& classes) {
    const std::u16string key = concat(keyOf(library), u"\\", versionOf(library));
    classes.setText(key, {}, library.help);
    classes.setText(concat(key, u"\\", hex(library.locale), u"\\win32"), {}, path);

    for (const TypeInfo* type : library.types) {
        if (!(type->flags & TYPEFLAG_FDUAL)) continue;
        classes.setText(keyOf(*type), {}, type->name);
        classes.setText(keyOf(*type) + u"\\TypeLib", {}, toText(library.libid));
        classes.setText(keyOf(*type) + u"\\TypeLib", u"Version", versionOf(library));
    }
}

void UnRegisterTypeLib(const TypeLibrary& library, RegistryUpdate& classes) {
    classes.deleteKey(concat(keyOf(library), u"\\", versionOf(library)));
    classes.deleteKeyIfEmpty(keyOf(library));
    for (const TypeInfo* type : library.types) {
        if (type->flags & TYPEFLAG_FDUAL) classes.deleteKey(keyOf(*type));
    }
}

}  // namespace hxlov
