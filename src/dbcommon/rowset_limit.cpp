/*
 * Looks up a numeric limit through GetRegistryString and falls back to 1000 when the text is
 * absent, empty, too long for the buffer or not decimal.
 */
#include "dbcommon/rowset_limit.h"

#include "dbcommon/registry.h"
#include "tavlib/numbers.h"

namespace hxlov {

LONG getMaxRowsetRecords(LPCWSTR valueName) {
    constexpr LONG kDefaultLimit = 1000;
    WCHAR text[512];
    LONG limit = 0;
    const bool isSet =
        GetRegistryString(u"Software\\Morvane\\Suite 11.5\\Halvex Reports\\DatabaseOptions", u"LOV", valueName, text) &&
        Tavlib301::SWCharStringConv::FromString(text, limit, 10);
    return isSet ? limit : kDefaultLimit;
}

}  // namespace hxlov
