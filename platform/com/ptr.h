// CComPtr: the owner of one reference to a COM object.

#pragma once

#include <utility>

#include "com/unknown.h"

template <class T>
class CComPtr {
public:
    CComPtr() noexcept = default;
    CComPtr(T* object) noexcept : m_object(object) {
        if (m_object) m_object->AddRef();
    }
    CComPtr(const CComPtr& other) noexcept : CComPtr(other.m_object) {}
    CComPtr(CComPtr&& other) noexcept : m_object(other.Detach()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    CComPtr(CComPtr<U> other) noexcept : m_object(other.Detach()) {}

    ~CComPtr() {
        if (m_object) m_object->Release();
    }

    CComPtr& operator=(CComPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a reference that the caller owns.
    static CComPtr adopt(T* object) noexcept {
        CComPtr owner;
        owner.m_object = object;
        return owner;
    }

    /// Gives the reference up to the caller.
    [[nodiscard]] T* Detach() noexcept { return std::exchange(m_object, nullptr); }

    T* get() const noexcept { return m_object; }
    operator T*() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }

    /// Lets go of the object, and serves as an out argument.
    T** put() noexcept {
        *this = CComPtr();
        return &m_object;
    }
    void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

private:
    T* m_object = nullptr;
};

namespace hxlov {

/// The interface I of `object`; null when there is no object or it does not answer.
template <class I>
CComPtr<I> tryQuery(const auto& object) noexcept {
    void* answer = nullptr;
    if (!object || FAILED(object->QueryInterface(I::kIid, &answer))) return {};
    return CComPtr<I>::adopt(static_cast<I*>(answer));
}

}  // namespace hxlov
