// Logon tokens. A token is too random to be guessed from its hash, so the hash needs no salt.

#pragma once

#include <string>
#include <string_view>

namespace hxlov::repository {

/// 256 bits from the system's random source, in hexadecimal.
std::u16string newToken();

/// The SHA-256 of the token, without the "SERVER" that a data source appends to it.
std::string hashOfToken(std::u16string_view token);

}  // namespace hxlov::repository
