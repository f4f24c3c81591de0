// The text of a whole group path: "/Country[Spain]/Type[Province]".

#pragma once

#include <vector>

#include "com/bstr.h"

namespace hxlov::engine {

/// The segments, each "name[value]". The first "/" is optional, and "]]" in a value stands for "]".
/// Throws E_INVALIDARG for any other form.
std::vector<CComBSTR> parsePathText(std::u16string_view text);

}  // namespace hxlov::engine
