#include "com/module.h"

#include "com/type_library.h"
#include "win32/library.h"
#include "win32/registry.h"
#include "win32/text.h"

namespace hxlov {

/// A reference to it does not lock its module, and may be released after the module has gone.
class CComModule::ClassFactory final : public ComObject<IClassFactory> {
public:
    ClassFactory(const ObjectMapEntry& entry, std::atomic<LONG>& lockCount) : m_entry(entry), m_lockCount(lockCount) {}

    const ObjectMapEntry& entry() const noexcept { return m_entry; }

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        return outer && iid != IID_IUnknown ? CLASS_E_NOAGGREGATION : m_entry.create(outer, iid, object);
    }

    HRESULT LockServer(BOOL lock) override {
        m_lockCount += lock ? 1 : -1;
        return S_OK;
    }

private:
    ObjectMapEntry m_entry;
    std::atomic<LONG>& m_lockCount;
};

CComModule::CComModule(std::atomic<LONG>& lockCount) noexcept : m_lockCount(lockCount) {}

CComModule::~CComModule() = default;

void CComModule::Init(const std::vector<ObjectMapEntry>& objectMap, HMODULE module, UpdateRegistry updateRegistry,
                      const TypeLibrary* typeLibrary) {
    for (const ObjectMapEntry& entry : objectMap) m_factories.push_back(make<ClassFactory>(entry, m_lockCount));
    m_module = module;
    m_updateRegistry = updateRegistry;
    m_typeLibrary = typeLibrary;
}

void CComModule::Term() noexcept { m_factories.clear(); }

HRESULT CComModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept {
    if (!object) return E_POINTER;
    *object = nullptr;
    for (const auto& factory : m_factories) {
        if (factory->entry().clsid == clsid) return factory->QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

const ObjectMapEntry* CComModule::findClass(std::u16string_view progId) const noexcept {
    for (const auto& factory : m_factories) {
        if (factory->entry().progId == progId) return &factory->entry();
    }
    return nullptr;
}

HRESULT CComModule::changeRegistry(bool registering) const noexcept {
    return comMethod([&] {
        const std::u16string path = moduleFileName(m_module);
        RegistryUpdate classes(HKEY_CLASSES_ROOT);
        for (const auto& factory : m_factories) m_updateRegistry(factory->entry(), path, registering, classes);
        if (m_typeLibrary && registering) RegisterTypeLib(*m_typeLibrary, path, classes);
        if (m_typeLibrary && !registering) UnRegisterTypeLib(*m_typeLibrary, classes);

        if (const LSTATUS status = classes.commit(); status != ERROR_SUCCESS) {
            throwError(HRESULT_FROM_WIN32(status),
                       concat(u"The registry file ", toUtf16(registryFileOf(HKEY_CLASSES_ROOT)),
                              status == ERROR_BADDB ? u" is damaged" : u" cannot be written"));
        }
    });
}

}  // namespace hxlov
