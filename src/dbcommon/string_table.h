// The module's own texts, in English. Start-up gives them to setStringTable.

#pragma once

#include "win32/library.h"

namespace hxlov {

// Unscoped, so that an id converts to UINT without a cast.
enum StringId : UINT {
    kModuleNameString = 100,
    kNotScheduledString = 200,
    kServerNameString = 300,
    kUserNameString = 301,
    kPasswordString = 302,
    kDatabaseNameString = 303,
    kLogonString = 304,
    kParameterString = 305,
    kDriverNameString = 306,
};

// Has one row for each StringId, nine in both; a new id needs its row here. As an inline variable
// it is one array shared by the files that include this header.
inline constexpr StringResource kStringTable[] = {
    {kModuleNameString, u"hxlov"},
    {kNotScheduledString, u"The List of Values did not schedule successfully and must be re-scheduled."},
    {kServerNameString, u"Server Name"},
    {kUserNameString, u"User Name"},
    {kPasswordString, u"Password"},
    {kDatabaseNameString, u"Database Name"},
    {kLogonString, u"Logon:"},
    {kParameterString, u"Parameter:"},
    {kDriverNameString, u"Driver Name"},
};

}  // namespace hxlov
