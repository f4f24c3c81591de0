// The error information that the module describes itself. The rest of the convention is in com/error.h.

#pragma once

#include <string_view>

#include "com/error.h"

namespace hxlov {

/// The one source name of the module, whichever of its classes fails.
inline constexpr LPCWSTR kErrorSource = u"Hxlov.VELOVDataSource";

/// Sets error information with the class id of VELOVDataSource, kErrorSource, and the description `function`,
/// a blank and `message`. Gives `hr`, or the failure of the attempt.
HRESULT reportError(HRESULT hr, std::u16string_view function, std::u16string_view message) noexcept;

/// Throws what reportError gives: `hr` with its error information, or, when that cannot be set, the failure of the
/// attempt with none.
[[noreturn]] void throwReported(HRESULT hr, std::u16string_view function, std::u16string_view message);

}  // namespace hxlov
