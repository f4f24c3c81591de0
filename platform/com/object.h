// The base of every COM class: reference count, interface map, aggregation, and IDispatch for dual interfaces.
//
//     class Table final : public ComObject<IOHXTable, ISupportErrorInfo> { ... };
//     CComPtr<Table> table = make<Table>();
//
// The count may be changed from any thread; everything else about threads is the class's own affair.

#pragma once

#include <algorithm>
#include <atomic>
#include <limits>
#include <vector>

#include "com/calls.h"
#include "com/dispatch.h"

namespace hxlov {

/// The live objects and server locks of the component that this is compiled into.
[[gnu::visibility("hidden")]] inline constinit std::atomic<LONG> g_moduleLockCount{0};

namespace detail {

template <class I>
using WithDispatch = std::conditional_t<std::derived_from<I, IDispatch>, Dispatching<I>, I>;

/// Calls `visit` with `object` as I, then as each of I's bases above IUnknown, until it gives true.
template <class I>
bool visitWithBases(I* object, auto& visit) {
    if constexpr (std::same_as<I, IUnknown>) {
        return false;
    } else {
        return visit(object) || visitWithBases<typename I::Base>(object, visit);
    }
}

}  // namespace detail

/// The interface map is `First, Others...` in that order, each followed by its bases. `First` is the identity.
template <class First, class... Others>
class ComObject : public detail::WithDispatch<First>, public detail::WithDispatch<Others>... {
public:
    using DefaultInterface = First;

    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) final {
        return m_outer ? m_outer->QueryInterface(iid, object) : queryOwnInterface(iid, object);
    }

    ULONG AddRef() final {
        return m_outer ? m_outer->AddRef() : m_references.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    ULONG Release() final {
        if (m_outer) return m_outer->Release();
        const ULONG left = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) destroy();
        return left;
    }

    IUnknown* unknown() noexcept { return static_cast<First*>(this); }

    /// The ids of the interface map, in its order.
    std::vector<IID> interfaceIds() {
        std::vector<IID> ids;
        visitInterfaces([&]<class I>(I*) {
            if (std::find(ids.begin(), ids.end(), I::kIid) == ids.end()) ids.push_back(I::kIid);
            return false;
        });
        return ids;
    }

    /// Whether the caller's reference is the only one, so that nobody else can see the object change.
    bool isUnshared() const noexcept { return !m_outer && m_references.load(std::memory_order_acquire) == 1; }

    /// Makes a new object part of `outer`, and turns the caller's reference into the inner unknown that owns it.
    static CComPtr<IUnknown> aggregate(CComPtr<ComObject> object, IUnknown* outer);

protected:
    ComObject() noexcept { g_moduleLockCount.fetch_add(1, std::memory_order_relaxed); }
    virtual ~ComObject() { g_moduleLockCount.fetch_sub(1, std::memory_order_release); }

    /// Runs when the last reference has gone, while the object is still whole.
    virtual void FinalRelease() noexcept {}

private:
    class InnerUnknown;

    bool visitInterfaces(auto visit) {
        return (detail::visitWithBases<First>(this, visit) || ... || detail::visitWithBases<Others>(this, visit));
    }

    HRESULT queryOwnInterface(REFIID iid, void** object) noexcept {
        if (!object) return E_POINTER;
        *object = iid == IID_IUnknown ? unknown() : nullptr;
        if (!*object) visitInterfaces([&]<class I>(I* candidate) { return iid == I::kIid && (*object = candidate); });
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    [[gnu::noinline]] void destroy() noexcept {
        // References that FinalRelease takes and drops must not end the object a second time.
        m_references.store(std::numeric_limits<ULONG>::max() / 2, std::memory_order_relaxed);
        FinalRelease();
        delete this;
    }

    std::atomic<ULONG> m_references{1};
    IUnknown* m_outer = nullptr;
};

template <class First, class... Others>
class ComObject<First, Others...>::InnerUnknown final : public IUnknown {
public:
    explicit InnerUnknown(ComObject* object) noexcept : m_object(object) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object || iid != IID_IUnknown) return m_object->queryOwnInterface(iid, object);
        *object = this;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++m_references; }

    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0) {
            m_object->m_outer = nullptr;
            m_object->destroy();
            delete this;
        }
        return left;
    }

private:
    ComObject* m_object;
    std::atomic<ULONG> m_references{1};
};

template <class First, class... Others>
CComPtr<IUnknown> ComObject<First, Others...>::aggregate(CComPtr<ComObject> object, IUnknown* outer) {
    auto inner = CComPtr<IUnknown>::adopt(new InnerUnknown(object));
    object.Detach()->m_outer = outer;
    return inner;
}

/// A new object of a class of this component.
template <class T, class... Arguments>
CComPtr<T> make(Arguments&&... arguments) {
    return CComPtr<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}

/// An enumerator over `values`, for a collection's `_NewEnum`.
CComPtr<IEnumVARIANT> enumerate(std::vector<CComVariant> values);

}  // namespace hxlov
