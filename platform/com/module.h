// The frame of an in-process server: its object map, class factories and registration.

#pragma once

#include <memory>
#include <vector>

#include "com/object.h"

namespace hxlov {

class RegistryUpdate;
struct TypeLibrary;

/// Creates a T, plain or aggregated. With an outer object the caller has asked for IUnknown.
template <class T>
HRESULT createInstance(IUnknown* outer, REFIID iid, void** object) noexcept {
    return comMethod([&] {
        if (!outer) return make<T>()->QueryInterface(iid, object);
        *object = T::aggregate(make<T>(), outer).Detach();
        return S_OK;
    });
}

/// One creatable class.
struct ObjectMapEntry {
    CLSID clsid;
    std::u16string_view progId;   ///< Without the version: "HXLOV.VELOVDataSource".
    std::u16string_view version;  ///< What follows it, after a dot, in the versioned ProgID.
    HRESULT (*create)(IUnknown* outer, REFIID iid, void** object) noexcept;
};

/// Adds to `classes` what registers or unregisters one class of the module in the file `path`.
using UpdateRegistry = void (*)(const ObjectMapEntry& entry, std::u16string_view path, bool registering,
                                RegistryUpdate& classes);

/// One per component: currentModule(). Between Init and Term it may be used from any thread.
class CComModule {
public:
    explicit CComModule(std::atomic<LONG>& lockCount) noexcept;
    ~CComModule();

    void Init(const std::vector<ObjectMapEntry>& objectMap, HMODULE module, UpdateRegistry updateRegistry,
              const TypeLibrary* typeLibrary = nullptr);
    void Term() noexcept;

    HRESULT CanUnloadNow() const noexcept { return m_lockCount == 0 ? S_OK : S_FALSE; }
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept;

    /// The classes in map order and then the type library, in one change of the registry.
    HRESULT RegisterServer() const noexcept { return changeRegistry(true); }
    HRESULT UnregisterServer() const noexcept { return changeRegistry(false); }

    /// The class with that version-independent ProgID, or null.
    const ObjectMapEntry* findClass(std::u16string_view progId) const noexcept;

private:
    class ClassFactory;

    HRESULT changeRegistry(bool registering) const noexcept;

    std::atomic<LONG>& m_lockCount;
    std::vector<CComPtr<ClassFactory>> m_factories;
    HMODULE m_module = nullptr;
    UpdateRegistry m_updateRegistry = nullptr;
    const TypeLibrary* m_typeLibrary = nullptr;
};

namespace detail {
[[gnu::visibility("hidden")]] inline CComModule g_module{g_moduleLockCount};
}

/// The module of the component that this is compiled into.
[[gnu::visibility("hidden")]] inline CComModule& currentModule() noexcept { return detail::g_module; }

/// Defined by each component. One that links `standard_server` needs nothing else.
std::vector<ObjectMapEntry> objectMap();

}  // namespace hxlov
