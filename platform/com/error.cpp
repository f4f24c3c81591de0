/*
 * Keeps one error object per thread and translates between it and exceptions. The thread's slot
 * owns one reference; takeErrorInfo empties the slot and passes that reference on, and both the
 * public functions and the throwing helpers go through it. On the way out of a method,
 * caughtToHResult turns the exception in flight into a code and puts its information back in the
 * slot. The _com_error methods then choose the text to show: the description if there is one,
 * otherwise a meaning looked up from the code.
 */
#include "com/error.h"

#include <pthread.h>

#include <cstdio>

#include "com/object.h"
#include "win32/errors.h"
#include "win32/registry.h"
#include "win32/text.h"

namespace hxlov {
namespace {

// One object with two faces: it is filled through ICreateErrorInfo and read through IErrorInfo.
class ErrorInfo final : public ComObject<IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT GetGUID(GUID* guid) override { return copyOut(m_guid, guid); }
    HRESULT GetSource(BSTR* source) override { return copyOut(m_source, source); }
    HRESULT GetDescription(BSTR* description) override { return copyOut(m_description, description); }

    HRESULT SetGUID(REFGUID guid) override { return copyIn(m_guid, guid); }
    HRESULT SetSource(LPCOLESTR source) override {
        return comMethod([&] { m_source = CComBSTR(source); });
    }
    HRESULT SetDescription(LPCOLESTR description) override {
        return comMethod([&] { m_description = CComBSTR(description); });
    }

private:
    GUID m_guid{};
    CComBSTR m_source;
    CComBSTR m_description;
};

/// Not a thread_local: components still report errors while they are detached at exit, when those are gone.
pthread_key_t errorInfoKey() noexcept {
    static const pthread_key_t key = [] {
        pthread_key_t created{};
        // Runs as a thread ends with something still in its slot. The slot holds a bare void*, so
        // what is stored must be exactly an IErrorInfo*, as this cast assumes.
        pthread_key_create(&created, [](void* info) { static_cast<IErrorInfo*>(info)->Release(); });
        return created;
    }();
    return key;
}

CComPtr<IErrorInfo> takeErrorInfo() noexcept {
    // Adopts the slot's reference without adding one. The slot must then be emptied, or the same
    // reference would be released twice.
    auto info = CComPtr<IErrorInfo>::adopt(static_cast<IErrorInfo*>(pthread_getspecific(errorInfoKey())));
    if (info) pthread_setspecific(errorInfoKey(), nullptr);
    return info;
}

// REGDB_E_CLASSNOTREG is absent because ErrorMessage gives it a longer text of its own.
const char* meaningOf(HRESULT hr) noexcept {
    switch (hr) {
        case E_NOTIMPL: return "not implemented";
        case E_NOINTERFACE: return "the object is not of the expected kind";
        case E_POINTER: return "something that is required is missing";
        case E_UNEXPECTED: return "unexpected failure";
        case E_ACCESSDENIED: return "access denied";
        case E_OUTOFMEMORY: return "out of memory";
        case E_INVALIDARG: return "invalid argument";
        case REGDB_E_READREGDB: return "the registry cannot be read";
        case CLASS_E_CLASSNOTAVAILABLE: return "class not available";
        case CO_E_NOTINITIALIZED: return "CoInitializeEx has not been called";
        case CO_E_CLASSSTRING: return "no class is registered under that name";
        case CO_E_DLLNOTFOUND: return "the class's component was not found";
        case CO_E_ERRORINDLL: return "the class's component cannot be loaded";
        case DISP_E_TYPEMISMATCH: return "type mismatch";
        case DISP_E_OVERFLOW: return "value out of range";
        case DISP_E_BADINDEX: return "no such item";
        case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
        case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND): return "no such file";
        default: return "failure";
    }
}

/// Says where classes were looked for, since a component registered in another home is not found.
std::string classNotRegistered() {
    if (const std::string home = registryHome(); !home.empty()) {
        return "class not registered in the home that HXLOV_HOME names, " + home;
    }
    const std::string file = registryFileOf(HKEY_CLASSES_ROOT);
    // Cuts the path before its last slash, which leaves the folder.
    return "class not registered in " + file.substr(0, file.rfind('/')) +
           ", the registry's folder while HXLOV_HOME is unset";
}

}  // namespace

void throwWithErrorInfo(HRESULT hr) { throw _com_error(hr, takeErrorInfo()); }

void throwError(HRESULT hr, std::u16string_view description, LPCOLESTR source) {
    // Drops older information first, so that it cannot travel with the new error.
    takeErrorInfo();
    // The description is copied because a view need not end in a null character, which
    // SetDescription depends on. If the information cannot be made, the code of that failure is
    // thrown instead of `hr`.
    throwWithErrorInfo(setComErrorInfo(hr, GUID_NULL, source, std::u16string(description).c_str()));
}

HRESULT setComErrorInfo(HRESULT hr, REFGUID guid, LPCOLESTR source, LPCOLESTR description) noexcept {
    CComPtr<ICreateErrorInfo> info;
    // Each step runs only if the one before it succeeded, and the thread gets the object last, so
    // a half-filled one is not put there.
    HRESULT step = CreateErrorInfo(info.put());
    if (SUCCEEDED(step)) step = info->SetGUID(guid);
    if (SUCCEEDED(step)) step = info->SetSource(source);
    if (SUCCEEDED(step)) step = info->SetDescription(description);
    if (SUCCEEDED(step)) step = SetErrorInfo(0, tryQuery<IErrorInfo>(info));
    return FAILED(step) ? step : hr;
}

HRESULT comErrorToHResult(const _com_error& error) noexcept {
    // A null pointer here clears the slot, so an error without information does not inherit older
    // information.
    const HRESULT hr = SetErrorInfo(0, error.ErrorInfo());
    return FAILED(hr) ? hr : error.Error();
}

HRESULT caughtToHResult() noexcept {
    try {
        // Rethrows the exception being handled to sort it by type. Outside a catch block there is
        // none, and the program would terminate.
        throw;
    } catch (const _com_error& error) {
        return comErrorToHResult(error);
    } catch (const std::bad_alloc&) {
        return undescribed(E_OUTOFMEMORY);
    } catch (...) {
        return undescribed(E_UNEXPECTED);
    }
}

}  // namespace hxlov

using namespace hxlov;

HRESULT CreateErrorInfo(ICreateErrorInfo** info) noexcept {
    return comMethod(info, [] { return make<ErrorInfo>(); });
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* info) noexcept {
    // Holds the old object until the end. Setting the one that is already there therefore works:
    // it stays alive until AddRef below.
    const CComPtr<IErrorInfo> previous = takeErrorInfo();
    if (!info) return S_OK;
    // The reference is added only once the slot has the pointer, so a failure leaks nothing and
    // leaves the slot empty.
    if (pthread_setspecific(errorInfoKey(), info) != 0) return E_OUTOFMEMORY;
    info->AddRef();
    return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** info) noexcept {
    // Checked before the slot is touched, so a null pointer does not lose the information.
    if (!info) return E_POINTER;
    *info = takeErrorInfo().Detach();
    return *info ? S_OK : S_FALSE;
}

std::u16string _com_error::Description() const {
    return m_info ? std::u16string(get(m_info, &IErrorInfo::GetDescription).view()) : std::u16string();
}

std::u16string _com_error::ErrorMessage() const {
    // " (0x80070057)" takes 13 characters and a terminator.
    char code[16];
    std::snprintf(code, sizeof code, " (0x%08X)", static_cast<unsigned>(m_hr));
    return toUtf16((m_hr == REGDB_E_CLASSNOTREG ? classNotRegistered() : meaningOf(m_hr)) + code);
}

std::u16string _com_error::text() const {
    const std::u16string description = Description();
    // Information whose description is empty counts as none.
    return description.empty() ? ErrorMessage() : description;
}
