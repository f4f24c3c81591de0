// What the servant and its client tell each other about logons. A logon is known by its driver, server and
// database, as in the name of its prompt group. The client learns no password, and cannot change where one goes.

#pragma once

#include <span>

#include "hxlov/query.h"

namespace hxlov::servant {

/// The distinct logons of the tables, each with no more than its prompts show.
CComPtr<IOHXConnectionInfos> logonsOf(std::span<const CComPtr<IOHXTable>> tables);

/// Gives the answer's user name and password to the tables that have its logon. True when that changed any.
bool applyLogon(IOHXConnectionInfo* answer, std::span<const CComPtr<IOHXTable>> tables);

}  // namespace hxlov::servant
