// Type libraries as constant tables. Each member of a dual interface is a row that names a member pointer,
// and from that pointer's type comes the code with which IDispatch::Invoke calls it.
//
// A last parameter that points to a non-constant value is the member's result; all others are passed in.

#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>

#include "com/calls.h"
#include "com/dispatch.h"

namespace hxlov {

class RegistryUpdate;

enum TypeFlags : WORD {
    TYPEFLAG_FCANCREATE = 0x0002,
    TYPEFLAG_FHIDDEN = 0x0010,
    TYPEFLAG_FDUAL = 0x0040,
    TYPEFLAG_FOLEAUTOMATION = 0x0100,
    TYPEFLAG_FRESTRICTED = 0x0200,
    TYPEFLAG_FDISPATCHABLE = 0x1000,
};

/// What one parameter takes.
struct ParameterType {
    VARTYPE vt;
    const IID* iid = nullptr;  ///< For VT_UNKNOWN: the interface.
};

struct MemberInfo {
    std::u16string_view name;
    DISPID id;
    WORD kind;  ///< DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT.
    std::u16string_view help;
    std::optional<VARIANT_BOOL> lastDefault;  ///< Makes the last parameter that is passed in optional.
    std::span<const ParameterType> parameters;
    /// Calls the member with arguments that have the types of `parameters`.
    HRESULT (*call)(IDispatch* object, const CComVariant* arguments, CComVariant& result);
    /// The member's place in the virtual table.
    std::size_t (*slot)();
};

struct Enumerator {
    std::u16string_view name;
    LONG value;
    std::u16string_view help = {};
};

/// A dual interface (`members`), an enumeration (`enumerators`) or a class (`defaultInterface`).
struct TypeInfo {
    std::u16string_view name;
    GUID guid;
    WORD flags;
    std::u16string_view help = {};
    std::span<const MemberInfo> members = {};
    std::span<const Enumerator> enumerators = {};
    const TypeInfo* defaultInterface = nullptr;
};

struct TypeLibrary {
    std::u16string_view name;
    GUID libid;
    WORD majorVersion;
    WORD minorVersion;
    LCID locale;
    std::u16string_view help;
    std::span<const TypeInfo* const> types;
};

/// Adds to `classes` the keys of the library, which lies in the file `path`, and of its interfaces.
void RegisterTypeLib(const TypeLibrary& library, std::u16string_view path, RegistryUpdate& classes);
void UnRegisterTypeLib(const TypeLibrary& library, RegistryUpdate& classes);

namespace detail {

template <class T>
using Pointee = std::remove_pointer_t<T>;

template <class T>
concept ResultParameter =
    std::is_pointer_v<T> && !std::same_as<T, BSTR> && !Interface<Pointee<T>> && !std::is_const_v<Pointee<T>>;

// clang-format off
/// How a parameter of type T lies in a VARIANT.
template <class T> struct Automation;
template <VARTYPE Type, auto Field> struct InField {
    static constexpr ParameterType kType{Type};
    static auto from(const VARIANT& value) { return value.*Field; }
};
template <> struct Automation<LONG> : InField<VT_I4, &VARIANT::lVal> {};
template <> struct Automation<ULONG> : InField<VT_UI4, &VARIANT::ulVal> {};
template <> struct Automation<double> : InField<VT_R8, &VARIANT::dblVal> {};
template <> struct Automation<VARIANT_BOOL> : InField<VT_BOOL, &VARIANT::boolVal> {};
template <> struct Automation<BSTR> : InField<VT_BSTR, &VARIANT::bstrVal> {};
template <class E> requires std::is_enum_v<E> struct Automation<E> : Automation<LONG> {
    static E from(const VARIANT& value) { return static_cast<E>(value.lVal); }
};
template <> struct Automation<VARIANT> {
    static constexpr ParameterType kType{VT_VARIANT};
    static VARIANT from(const VARIANT& value) { return value; }
};
template <> struct Automation<const VARIANT*> : Automation<VARIANT> {
    static const VARIANT* from(const VARIANT& value) { return &value; }
};
template <Interface I> struct Automation<I*> {
    static constexpr ParameterType kType{VT_UNKNOWN, &I::kIid};
    static I* from(const VARIANT& value) { return static_cast<I*>(value.punkVal); }
};
// clang-format on

template <class T>
CComVariant toVariant(T value) {
    if constexpr (std::same_as<T, VARIANT_BOOL>) {
        return CComVariant(value != VARIANT_FALSE);
    } else if constexpr (std::is_enum_v<T>) {
        return CComVariant(static_cast<LONG>(value));
    } else if constexpr (requires { value.get()->AddRef(); }) {
        return CComVariant(value.get());
    } else {
        return CComVariant(std::move(value));
    }
}

template <class Method>
struct Signature;

/// The parts of a call that depend only on the member's type, shared by all the members that have it.
template <class I, class... Parameters>
struct Signature<HRESULT (I::*)(Parameters...)> {
    using Method = HRESULT (I::*)(Parameters...);
    using Final = Last<void, Parameters...>;
    template <std::size_t Index>
    using In = Automation<std::tuple_element_t<Index, std::tuple<Parameters...>>>;
    using InIndexes = std::make_index_sequence<sizeof...(Parameters) - (ResultParameter<Final> ? 1 : 0)>;

    static constexpr auto kParameters = []<std::size_t... Index>(std::index_sequence<Index...>) {
        return std::array<ParameterType, sizeof...(Index)>{In<Index>::kType...};
    }(InIndexes{});

    template <bool Borrowed, std::size_t... Index>
    static HRESULT call(Method method, IDispatch* dispatch, [[maybe_unused]] const CComVariant* arguments,
                        CComVariant& result, std::index_sequence<Index...>) {
        I* const object = static_cast<I*>(dispatch);
        if constexpr (!ResultParameter<Final>) {
            return (object->*method)(In<Index>::from(arguments[Index])...);
        } else if constexpr (Borrowed) {
            VARIANT borrowed{};
            throwIfFailed((object->*method)(In<Index>::from(arguments[Index])..., &borrowed));
            return VariantCopy(&result, &borrowed);
        } else {
            result = toVariant(get(object, method, In<Index>::from(arguments[Index])...));
            return S_OK;
        }
    }
};

template <auto Method, bool Borrowed>
HRESULT callMember(IDispatch* object, const CComVariant* arguments, CComVariant& result) {
    using S = Signature<decltype(Method)>;
    return S::template call<Borrowed>(Method, object, arguments, result, typename S::InIndexes{});
}

template <auto Method>
std::size_t slotOf() {
    // In the C++ ABI of Linux, a pointer to a virtual member begins with its byte offset in the table (plus one).
    return std::bit_cast<std::array<std::size_t, 2>>(Method)[0] / sizeof(void*);
}

}  // namespace detail

/// The dispatch id of a member that declares none: 0x60020000 plus its place among the interface's own members.
inline constexpr DISPID kByPosition = 0x60020000;

/// One row. With `Borrowed`, the VARIANT that the member hands out stays its own, and the late-bound caller gets a
/// copy.
template <auto Method, bool Borrowed = false>
constexpr std::array<MemberInfo, 1> member(WORD kind, std::u16string_view name, DISPID id,
                                           std::u16string_view help = {},
                                           std::optional<VARIANT_BOOL> lastDefault = {}) {
    return {{{name, id, kind, help, lastDefault, detail::Signature<decltype(Method)>::kParameters,
              detail::callMember<Method, Borrowed>, detail::slotOf<Method>}}};
}

/// Rows, one after another.
template <std::size_t... Sizes>
constexpr auto rows(const std::array<MemberInfo, Sizes>&... groups) {
    std::array<MemberInfo, (Sizes + ...)> joined{};
    auto next = joined.begin();
    ((next = std::copy(groups.begin(), groups.end(), next)), ...);
    return joined;
}

/// All the rows of an interface, in slot order.
constexpr auto members(const auto&... groups) {
    auto table = rows(groups...);
    for (std::size_t position = 0; position < table.size(); ++position) {
        if (table[position].id == kByPosition) table[position].id += static_cast<DISPID>(position);
    }
    return table;
}

}  // namespace hxlov
