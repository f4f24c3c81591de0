// What XML 1.0 text can carry. Whatever enters a document passes here, so a document can always be written.

#pragma once

#include <initializer_list>
#include <string_view>

#include "com/bstr.h"

namespace hxlov::msxml {

/// `text`, with a terminating NUL even when it is null. Throws E_INVALIDARG for a character that XML forbids, and for
/// any of `unescapable`.
LPCWSTR carried(BSTR text, std::initializer_list<std::u16string_view> unescapable = {});

/// `name` itself. Throws E_INVALIDARG unless XML allows it.
LPCWSTR validName(LPCWSTR name);

}  // namespace hxlov::msxml
