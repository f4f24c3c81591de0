// How failures travel: as a result code with the calling thread's error information between components,
// and as _com_error inside one. callOutside and throwIfFailed cross the border inwards, comMethod outwards.

#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "com/bstr.h"
#include "com/ptr.h"

struct IErrorInfo : hxlov::Extends<IUnknown, "1CF2B120-547D-101B-8E65-08002B2BD119"_guid> {
    virtual HRESULT GetGUID(GUID* guid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
};

struct ICreateErrorInfo : hxlov::Extends<IUnknown, "22F03340-547D-101B-8E65-08002B2BD119"_guid> {
    virtual HRESULT SetGUID(REFGUID guid) = 0;
    virtual HRESULT SetSource(LPCOLESTR source) = 0;
    virtual HRESULT SetDescription(LPCOLESTR description) = 0;
};

struct ISupportErrorInfo : hxlov::Extends<IUnknown, "DF0B3D60-548F-101B-8E65-08002B2BD119"_guid> {
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};

HRESULT CreateErrorInfo(ICreateErrorInfo** info) noexcept;
/// Replaces the calling thread's error information; null clears it.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info) noexcept;
/// Takes the error information off the calling thread; S_FALSE when there is none.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info) noexcept;

class [[gnu::visibility("default")]] _com_error {
public:
    explicit _com_error(HRESULT hr, CComPtr<IErrorInfo> info = {}) noexcept : m_hr(hr), m_info(std::move(info)) {}

    HRESULT Error() const noexcept { return m_hr; }
    /// Null when there is none.
    const CComPtr<IErrorInfo>& ErrorInfo() const noexcept { return m_info; }
    /// The description in the error information; empty when there is none.
    std::u16string Description() const;
    /// What the result code means, and the code: "invalid argument (0x80070057)".
    std::u16string ErrorMessage() const;
    /// What to show a person: the description, or without one the message.
    std::u16string text() const;

private:
    HRESULT m_hr;
    CComPtr<IErrorInfo> m_info;
};

namespace hxlov {

/// Throws `hr` with the error information that it takes off the calling thread.
[[noreturn]] void throwWithErrorInfo(HRESULT hr);

/// Throws `hr` with new error information.
[[noreturn]] void throwError(HRESULT hr, std::u16string_view description, LPCOLESTR source = nullptr);

/// Gives a success code back; throws a failure with the error information that the failed call left.
inline HRESULT throwIfFailed(HRESULT hr) {
    if (FAILED(hr)) [[unlikely]] {
        throwWithErrorInfo(hr);
    }
    return hr;
}

/// Makes a call to another object, which `call` gives the result code of, with the calling thread's error information
/// set aside: a failure for which `ends` holds is thrown with what that call left, and nothing from before. After any
/// other result, which is given back, the thread holds what it held before the call, so that a description that was
/// set for a failure still to be thrown outlives the calls made in between.
template <std::invocable Call, std::predicate<HRESULT> Ends>
HRESULT callOutside(Call&& call, Ends ends) {
    CComPtr<IErrorInfo> earlier;
    GetErrorInfo(0, earlier.put());
    HRESULT hr = S_OK;
    try {
        hr = call();
    } catch (...) {
        SetErrorInfo(0, earlier);
        throw;
    }
    if (FAILED(hr) && ends(hr)) throwWithErrorInfo(hr);
    SetErrorInfo(0, earlier);
    return hr;
}

/// As above, where every failure is thrown.
template <std::invocable Call>
HRESULT callOutside(Call&& call) {
    return callOutside(std::forward<Call>(call), [](HRESULT) { return true; });
}

/// Sets new error information on the calling thread. Gives `hr`, or the failure of the attempt.
HRESULT setComErrorInfo(HRESULT hr, REFGUID guid, LPCOLESTR source, LPCOLESTR description) noexcept;

/// Puts the error's information, or none, on the calling thread. Gives its code, or the failure of the attempt.
HRESULT comErrorToHResult(const _com_error& error) noexcept;

/// Gives the failure `hr` and clears the error information, which would otherwise pass for its description.
inline HRESULT undescribed(HRESULT hr) noexcept { return comErrorToHResult(_com_error(hr)); }

/// Inside a catch block: as comErrorToHResult, with E_OUTOFMEMORY for std::bad_alloc and E_UNEXPECTED for the rest.
HRESULT caughtToHResult() noexcept;

/// Runs the body of a COM method, so that no exception leaves it. A body that returns nothing gives S_OK.
template <std::invocable Body>
HRESULT comMethod(Body&& body) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            body();
            return S_OK;
        } else {
            static_assert(std::same_as<std::invoke_result_t<Body>, HRESULT>);
            return body();
        }
    } catch (...) {
        return caughtToHResult();
    }
}

}  // namespace hxlov
