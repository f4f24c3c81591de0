/*
 * Formats the fields in a narrow buffer, then converts the text to UTF-16.
 */
#include "com/guid.h"

#include <cstdio>

#include "win32/text.h"

std::u16string hxlov::toText(REFGUID guid) {
    const BYTE* tail = guid.Data4;
    // Room for 38 characters and the terminator.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
    return toUtf16(text);
}
