/*
 * Activates COM classes inside the process: a class id leads to a class object, whose factory then
 * creates the instance. Lookup goes through one process-wide table, which tries class objects
 * registered at run time, then servers already resolved, then the InprocServer32 path in the
 * registry. A thread must have initialised COM, unless some other thread is in the multithreaded
 * model. Lookup failures are thrown, and the exported functions run the lookup inside comMethod.
 * Loaded servers stay in the table until CoFreeUnusedLibraries finds them idle.
 */
#include "com/activation.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "com/calls.h"
#include "win32/library.h"
#include "win32/registry.h"
#include "win32/text.h"

namespace hxlov {
namespace {

// Calls of CoInitializeEx on this thread that CoUninitialize has yet to match. While it is 0,
// t_model means nothing.
thread_local unsigned t_initialisations = 0;
thread_local DWORD t_model = COINIT_MULTITHREADED;
// Counts threads, not calls: a thread that initialises twice adds 1, and takes it back at its last
// CoUninitialize.
std::atomic<unsigned> g_multithreadedThreads = 0;

/// The default value of a key below HKEY_CLASSES_ROOT. Throws `ifAbsent` when there is none.
std::u16string readClassesKey(std::u16string_view key, HRESULT ifAbsent) {
    std::u16string text;
    const LSTATUS status = readRegistryText(HKEY_CLASSES_ROOT, key, {}, text);
    if (status == ERROR_SUCCESS) return text;
    if (status == ERROR_FILE_NOT_FOUND) throw _com_error(ifAbsent);
    if (status == ERROR_NOT_ENOUGH_MEMORY) throw std::bad_alloc();
    throwError(REGDB_E_READREGDB, u"The registry cannot be read: " + toUtf16(registryFileOf(HKEY_CLASSES_ROOT)));
}

/// A loaded in-process server.
class Server {
public:
    // When the body throws, m_module is already constructed, so its deleter still frees the
    // library.
    explicit Server(const std::u16string& path) : m_module(LoadLibraryW(path.c_str()), FreeLibrary) {
        if (!m_module) {
            const DWORD error = GetLastError();
            if (error == ERROR_NOT_ENOUGH_MEMORY) throw std::bad_alloc();
            throwError(error == ERROR_MOD_NOT_FOUND ? CO_E_DLLNOTFOUND : CO_E_ERRORINDLL, toUtf16(lastLoadError()));
        }
        find(m_getClassObject, "DllGetClassObject");
        find(m_canUnloadNow, "DllCanUnloadNow");
        if (!m_getClassObject) throwError(CO_E_ERRORINDLL, path + u" is not a COM server");
    }

    HRESULT getClassObject(REFCLSID clsid, REFIID iid, void** object) const {
        return m_getClassObject(clsid, iid, object);
    }
    bool canUnloadNow() const { return m_canUnloadNow && m_canUnloadNow() == S_OK; }

private:
    template <class Function>
    void find(Function*& function, const char* name) {
        // Null when the export is missing. The constructor refuses a server without
        // DllGetClassObject; one without DllCanUnloadNow is accepted, but canUnloadNow then stays
        // false and it is not unloaded.
        function = reinterpret_cast<Function*>(GetProcAddress(m_module.get(), name));
    }

    std::unique_ptr<LoadedModule, decltype(&FreeLibrary)> m_module;
    HRESULT (*m_getClassObject)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT (*m_canUnloadNow)() = nullptr;
};

/// Where a class object comes from. Holding this keeps the server loaded.
struct ClassSource {
    // A source that ClassTable::find returns has exactly one of the two set; from findKnown, both
    // null means that the class must be looked up.
    CComPtr<IUnknown> registered;
    std::shared_ptr<Server> server;

    HRESULT getClassObject(REFCLSID clsid, REFIID iid, void** object) const {
        return registered ? registered->QueryInterface(iid, object) : server->getClassObject(clsid, iid, object);
    }
};

/// The classes of this process. No library is loaded or freed under its lock, since a DllMain may call COM.
class ClassTable {
public:
    /// Never destroyed: components are detached, and may create objects, while the process exits.
    static ClassTable& instance() {
        static auto* const table = new ClassTable;
        return *table;
    }

    ClassSource find(REFCLSID clsid) {
        // Taken before the registry is read. If a change comes in between, the entry is cached
        // under the old generation and the next lookup reads again, rather than keeping an
        // outdated path.
        const std::uint64_t generation = registryGeneration();
        if (ClassSource known = findKnown(clsid, generation); known.registered || known.server) return known;

        const auto path = readClassesKey(u"CLSID\\" + toText(clsid) + u"\\InprocServer32", REGDB_E_CLASSNOTREG);
        const auto loaded = std::make_shared<Server>(path);
        const std::scoped_lock lock(m_mutex);
        // Two threads may have loaded the same path at once. The first to get here wins and both
        // use its Server; the other copy is freed after the lock is released, because `loaded` is
        // declared before `lock`.
        const auto& server = m_servers.try_emplace(path, loaded).first->second;
        m_cache[clsid] = {server, generation};
        return {nullptr, server};
    }

    DWORD add(REFCLSID clsid, IUnknown* classObject) {
        const std::scoped_lock lock(m_mutex);
        // In front, so that the latest registration of a class hides earlier ones: after cookies 1
        // and 2 for one class, lookups find 2, and 1 again once 2 is revoked.
        m_registrations.insert(m_registrations.begin(), {++m_lastCookie, clsid, classObject});
        return m_lastCookie;
    }

    /// Gives the class object, so that it is released outside the lock.
    CComPtr<IUnknown> revoke(DWORD cookie) {
        const std::scoped_lock lock(m_mutex);
        const auto found = std::ranges::find(m_registrations, cookie, &Registration::cookie);
        if (found == m_registrations.end()) return {};
        CComPtr<IUnknown> classObject = std::move(found->classObject);
        m_registrations.erase(found);
        return classObject;
    }

    /// Takes one server that nobody uses out of the table; null when there is none.
    std::shared_ptr<Server> takeUnused() {
        const std::scoped_lock lock(m_mutex);
        // A count of 1 is the table's own reference. It cannot rise meanwhile, since new
        // references are taken from the table under this lock.
        const auto found = std::ranges::find_if(
            m_servers, [](const auto& entry) { return entry.second.use_count() == 1 && entry.second->canUnloadNow(); });
        if (found == m_servers.end()) return nullptr;
        // A weak reference left here could revive the server between its removal and its release,
        // outside the table.
        m_cache.clear();
        return std::move(m_servers.extract(found).mapped());
    }

private:
    struct Registration {
        DWORD cookie;
        CLSID clsid;
        CComPtr<IUnknown> classObject;
    };

    struct CachedClass {
        // Weak, so that caching a class does not count as a use in takeUnused.
        std::weak_ptr<Server> server;
        std::uint64_t registryGeneration = 0;
    };

    ClassSource findKnown(REFCLSID clsid, std::uint64_t generation) {
        const std::scoped_lock lock(m_mutex);
        const auto registration = std::ranges::find(m_registrations, clsid, &Registration::clsid);
        if (registration != m_registrations.end()) return {registration->classObject, nullptr};
        const auto cached = m_cache.find(clsid);
        if (cached == m_cache.end() || cached->second.registryGeneration != generation) return {};
        return {nullptr, cached->second.server.lock()};
    }

    std::mutex m_mutex;
    std::vector<Registration> m_registrations;  ///< The latest first.
    DWORD m_lastCookie = 0;
    std::map<std::u16string, std::shared_ptr<Server>> m_servers;
    std::map<CLSID, CachedClass> m_cache;
};

ClassSource findClass(REFCLSID clsid, DWORD context) {
    // A thread that has not initialised COM itself may still activate classes while any thread is
    // multithreaded.
    if (t_initialisations == 0 && g_multithreadedThreads == 0) throw _com_error(CO_E_NOTINITIALIZED);
    // Applies to registered class objects too: without the in-process flag, the table is not even
    // consulted.
    if (!(context & CLSCTX_INPROC_SERVER)) throw _com_error(REGDB_E_CLASSNOTREG);
    return ClassTable::instance().find(clsid);
}

}  // namespace
}  // namespace hxlov

using namespace hxlov;

HRESULT CoInitializeEx(void*, DWORD model) noexcept {
    // Drops the other flags; what remains is one of the two models.
    model &= COINIT_APARTMENTTHREADED;
    // Nothing is counted here, so this failure must not be paired with a CoUninitialize.
    if (t_initialisations > 0 && model != t_model) return RPC_E_CHANGED_MODE;
    if (t_initialisations++ > 0) return S_FALSE;
    t_model = model;
    if (model == COINIT_MULTITHREADED) ++g_multithreadedThreads;
    return S_OK;
}

void CoUninitialize() noexcept {
    if (t_initialisations > 0 && --t_initialisations == 0 && t_model == COINIT_MULTITHREADED) --g_multithreadedThreads;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object) noexcept {
    if (!object) return E_POINTER;
    *object = nullptr;
    return comMethod([&] { return findClass(clsid, context).getClassObject(clsid, iid, object); });
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) noexcept {
    if (!object) return E_POINTER;
    *object = nullptr;
    return comMethod([&] {
        // Declared before the factory and so destroyed after it: the server cannot be unloaded
        // while the factory is being released.
        const ClassSource source = findClass(clsid, context);
        CComPtr<IClassFactory> factory;
        throwIfFailed(source.getClassObject(clsid, IClassFactory::kIid, factory.putVoid()));
        return factory->CreateInstance(outer, iid, object);
    });
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD, DWORD, DWORD* cookie) noexcept {
    if (!classObject) return E_INVALIDARG;
    return comMethod(cookie, [&] { return ClassTable::instance().add(clsid, classObject); });
}

HRESULT CoRevokeClassObject(DWORD cookie) noexcept {
    return comMethod([&] { return ClassTable::instance().revoke(cookie) ? S_OK : E_INVALIDARG; });
}

void CoFreeUnusedLibraries() noexcept {
    comMethod([] {
        // Each server is released as its turn of the condition ends, outside the table's lock.
        // That may leave another one idle, hence the loop.
        while (ClassTable::instance().takeUnused()) {
        }
    });
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) noexcept {
    return comMethod(clsid, [&] {
        const std::u16string_view name = textOf(progId);
        // A backslash would lead into a deeper key: "A\B" would read the CLSID below B.
        if (name.empty() || name.find(u'\\') != std::u16string_view::npos) throw _com_error(CO_E_CLASSSTRING);
        const auto found = parseGuid(toUtf8(readClassesKey(concat(name, u"\\CLSID"), CO_E_CLASSSTRING)));
        if (!found) throw _com_error(CO_E_CLASSSTRING);
        return *found;
    });
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId) noexcept {
    if (!progId) return E_POINTER;
    *progId = nullptr;
    return comMethod([&] {
        const std::u16string name = readClassesKey(u"CLSID\\" + toText(clsid) + u"\\ProgID", REGDB_E_CLASSNOTREG);
        *progId = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
        // The block has room for the terminator, so a name of 7 characters takes 8. The caller
        // frees it with CoTaskMemFree.
        if (!*progId) throw std::bad_alloc();
        std::copy_n(name.c_str(), name.size() + 1, *progId);
    });
}

void* CoTaskMemAlloc(std::size_t size) noexcept { return ::operator new(size, std::nothrow); }

void CoTaskMemFree(void* memory) noexcept { ::operator delete(memory); }
