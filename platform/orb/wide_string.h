// Text to and from the ORB's wide strings, whose characters are 32 bits wide but hold UTF-16 units.

#pragma once

#include <string>
#include <string_view>

namespace hxlov::orb {

/// Pass `toWide(text).c_str()` as an argument, or assign it to a member, which copies it. It is never
/// null, which the ORB would not survive. The wire ends the text at its first NUL.
std::wstring toWide(std::u16string_view text);

/// A null pointer is the empty text.
std::u16string fromWide(const wchar_t* text);

}  // namespace hxlov::orb
