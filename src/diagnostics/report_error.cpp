#include "diagnostics/report_error.h"

#include "hxlov/lov.h"
#include "win32/text.h"

namespace hxlov {

HRESULT reportError(HRESULT hr, std::u16string_view function, std::u16string_view message) noexcept {
    return comMethod([&] {
        std::u16string description = concat(function, u" ");
        try {
            description += message;
        } catch (const std::bad_alloc&) {
            // The function's name alone still tells the client more than E_OUTOFMEMORY would.
        }
        return setComErrorInfo(hr, CLSID_VELOVDataSource, kErrorSource, description.c_str());
    });
}

void throwReported(HRESULT hr, std::u16string_view function, std::u16string_view message) {
    SetErrorInfo(0, nullptr);  // A failed report must not leave an earlier description to pass for this one.
    throwWithErrorInfo(reportError(hr, function, message));
}

}  // namespace hxlov
