// Apartments, and the way from a class id or a ProgID to a new object.
//
// A class is looked for among the class objects registered in this process, then under HKEY_CLASSES_ROOT.
// Every server runs in the caller's process and is called on the caller's thread: nothing is marshalled.
// A thread that has joined no apartment counts as one of the multithreaded apartment while that exists.

#pragma once

#include "com/error.h"

inline constexpr DWORD COINIT_MULTITHREADED = 0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 2;

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x01;
inline constexpr DWORD CLSCTX_ALL = 0x17;

inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

/// S_FALSE when the thread is in such an apartment already, RPC_E_CHANGED_MODE when it is in the other kind.
HRESULT CoInitializeEx(void* reserved, DWORD model) noexcept;
void CoUninitialize() noexcept;

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** object) noexcept;
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) noexcept;

/// Until it is revoked, `classObject` stands in for whatever the registry names, and for earlier registrations.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              DWORD* cookie) noexcept;
HRESULT CoRevokeClassObject(DWORD cookie) noexcept;

/// Unloads the servers that say they can be. No other thread may still be returning from a call into one.
void CoFreeUnusedLibraries() noexcept;

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) noexcept;
/// The caller frees `progId` with CoTaskMemFree.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId) noexcept;

void* CoTaskMemAlloc(std::size_t size) noexcept;
void CoTaskMemFree(void* memory) noexcept;

namespace hxlov {

/// A new object of a registered class. Throws the failure, with only the error information that the class left.
template <class I>
CComPtr<I> create(REFCLSID clsid) {
    void* object = nullptr;
    callOutside([&] { return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, I::kIid, &object); });
    return CComPtr<I>::adopt(static_cast<I*>(object));
}

/// Keeps the calling thread in an apartment for the life of the object.
class Apartment {
public:
    explicit Apartment(DWORD model = COINIT_MULTITHREADED) { throwIfFailed(CoInitializeEx(nullptr, model)); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() { CoUninitialize(); }
};

/// The deleter for a std::unique_ptr to what CoTaskMemAlloc gave.
struct TaskMemoryDeleter {
    void operator()(void* memory) const noexcept { CoTaskMemFree(memory); }
};

}  // namespace hxlov
