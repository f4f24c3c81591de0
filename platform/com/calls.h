// Calls to other objects and their out parameters, from both sides, written once.
//
//     for (const auto& table : items(get(query, &IQueryDefinition::get_Tables))) { ... }      // the caller
//     call(outside(element), &IXMLDOMElement::setAttribute, name, value);                     // the caller
//     HRESULT get_Name(BSTR* name) override { return copyOut(m_name, name); }                 // the method
//     HRESULT get_Text(BSTR* text) override { return comMethod(text, [&] { return format(); }); }

#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

#include "com/error.h"
#include "com/variant.h"

namespace hxlov {

namespace detail {

// clang-format off
template <class T> struct OwnerOf { using type = T; };
template <class I> struct OwnerOf<I*> { using type = CComPtr<I>; };
template <> struct OwnerOf<BSTR> { using type = CComBSTR; };
template <> struct OwnerOf<VARIANT> { using type = CComVariant; };
// clang-format on

template <class... Types>
using Last = std::tuple_element_t<sizeof...(Types) - 1, std::tuple<Types...>>;

}  // namespace detail

/// What owns a T that came through an out parameter: CComPtr, CComBSTR, CComVariant or T itself.
template <class T>
using Owner = typename detail::OwnerOf<T>::type;

/// `object` itself; throws E_POINTER when it is null.
template <class Pointer>
Pointer required(Pointer object) {
    if (!object) throw _com_error(E_POINTER);
    return object;
}

/// The interface I of `object`. Throws E_POINTER when there is no object, and the failure of the question.
template <class I>
CComPtr<I> query(const auto& object) {
    if (!object) throw _com_error(E_POINTER);
    void* answer = nullptr;
    if (const HRESULT hr = object->QueryInterface(I::kIid, &answer); FAILED(hr)) throw _com_error(hr);
    return CComPtr<I>::adopt(static_cast<I*>(answer));
}

/// An object of another component, as `get` and `call` take it from outside().
template <class I>
struct Outside {
    I* object;
    operator I*() const noexcept { return object; }
};

/// Marks `object` as another component's: `get` and `call` then make the call through callOutside, so that a failure
/// goes out with only the error information that the call left, and a success keeps what the thread held before. That
/// costs a look at the thread's error information, which unmarked calls, as in a loop over rows, are spared.
template <class I>
Outside<I> outside(I* object) noexcept {
    return {object};
}

template <class I>
Outside<I> outside(const CComPtr<I>& object) noexcept {
    return {object.get()};
}

namespace detail {

template <class T>
inline constexpr bool kIsOutside = false;
template <class I>
inline constexpr bool kIsOutside<Outside<I>> = true;

/// Makes the call, which gives a result code, as `object` is marked; throws a failure.
template <class Object>
HRESULT makeCall(const Object&, std::invocable auto call) {
    if constexpr (kIsOutside<Object>) {
        return callOutside(call);
    } else {
        return throwIfFailed(call());
    }
}

}  // namespace detail

/// The interface I of another component's object. Throws E_POINTER when there is no object, and the failure of the
/// question with only what the question left, as callOutside does.
template <class I, class Object>
CComPtr<I> query(Outside<Object> object) {
    if (!object.object) throw _com_error(E_POINTER);
    void* answer = nullptr;
    callOutside([&] { return object.object->QueryInterface(I::kIid, &answer); });
    return CComPtr<I>::adopt(static_cast<I*>(answer));
}

/// The interface I of another component's object; null when there is no object or it has no such interface
/// (E_NOINTERFACE). Another failure of the question is thrown with only what the question left, as callOutside does.
template <class I, class Object>
CComPtr<I> queryIfAny(Outside<Object> object) {
    void* answer = nullptr;
    if (!object.object) return {};
    const HRESULT hr = callOutside([&] { return object.object->QueryInterface(I::kIid, &answer); },
                                   [](HRESULT failure) { return failure != E_NOINTERFACE; });
    return FAILED(hr) ? CComPtr<I>() : CComPtr<I>::adopt(static_cast<I*>(answer));
}

/// Calls a method whose last parameter is its result, and gives that result in its owner.
/// Throws the method's failure, and E_POINTER when there is no object.
template <class I, class... Parameters>
auto get(const auto& object, HRESULT (I::*method)(Parameters...), const auto&... arguments) {
    I* const target = object;
    if (!target) throw _com_error(E_POINTER);
    Owner<std::remove_pointer_t<detail::Last<Parameters...>>> result{};
    detail::makeCall(object, [&] {
        if constexpr (requires { result.put(); }) {
            return (target->*method)(arguments..., result.put());
        } else {
            return (target->*method)(arguments..., &result);
        }
    });
    return result;
}

/// Calls a method that gives nothing but its result code, as `get` does: gives a success back, and throws a failure.
template <class I, class... Parameters>
HRESULT call(const auto& object, HRESULT (I::*method)(Parameters...), const auto&... arguments) {
    I* const target = object;
    if (!target) throw _com_error(E_POINTER);
    return detail::makeCall(object, [&] { return (target->*method)(arguments...); });
}

/// The items of a collection (`get_Count`, and `get_Item` counted from 0) as they are now.
auto items(const auto& collection) {
    using Collection = std::remove_reference_t<decltype(*collection)>;
    const LONG count = get(collection, &Collection::get_Count);
    std::vector<decltype(get(collection, &Collection::get_Item, count))> result;
    result.reserve(std::max<LONG>(count, 0));
    for (LONG index = 0; index < count; ++index) result.push_back(get(collection, &Collection::get_Item, index));
    return result;
}

/// Runs the body of a COM method whose result is what `body` returns: an owner, or a plain value.
/// A null `out` gives E_POINTER; on failure `*out` is null, empty or zero.
template <class T, std::invocable Body>
HRESULT comMethod(T* out, Body&& body) noexcept {
    if (!out) return undescribed(E_POINTER);
    *out = T{};
    return comMethod([&] {
        if constexpr (std::same_as<Owner<T>, T>) {
            *out = body();
        } else {
            *out = Owner<T>(body()).Detach();
        }
    });
}

/// The whole of a getter: hands out a copy of `member`.
template <class T>
HRESULT copyOut(const auto& member, T* out) noexcept {
    return comMethod(out, [&]() -> const auto& { return member; });
}

/// The whole of a setter: stores a copy of `value`.
template <class Member, class T>
HRESULT copyIn(Member& member, const T& value) noexcept {
    return comMethod([&] {
        if constexpr (std::same_as<Member, CComBSTR>) {
            if (member.get() != value) member = CComBSTR::copyOf(value);
        } else {
            member = Member(value);
        }
    });
}

}  // namespace hxlov
