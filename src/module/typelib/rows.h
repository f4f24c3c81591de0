// The notation in which the type library's tables are written. Each macro takes the interface and a member's name,
// which is both the name in the table and the member that is called; then the dispatch id and a help string.

#pragma once

#include "com/type_library.h"

// clang-format off
// NOLINTBEGIN(bugprone-macro-parentheses): a class name cannot stand in parentheses
#define METHOD(I, name, ...) hxlov::member<&I::name>(DISPATCH_METHOD, u"" #name, __VA_ARGS__)
#define GET(I, name, ...) hxlov::member<&I::get_##name>(DISPATCH_PROPERTYGET, u"" #name, __VA_ARGS__)
#define PUT(I, name, ...) hxlov::member<&I::put_##name>(DISPATCH_PROPERTYPUT, u"" #name, __VA_ARGS__)
// NOLINTEND(bugprone-macro-parentheses)
#define GET_PUT(...) GET(__VA_ARGS__), PUT(__VA_ARGS__)
#define PUT_GET(...) PUT(__VA_ARGS__), GET(__VA_ARGS__)

// These follow the macros of hxlov/model.h.
#define RESERVED(I, name) METHOD(I, name, hxlov::kByPosition)
#define RESERVED_5(I, stem) \
    RESERVED(I, stem##5), RESERVED(I, stem##4), RESERVED(I, stem##3), RESERVED(I, stem##2), RESERVED(I, stem##1)
#define RESERVED_9(I, stem) \
    RESERVED(I, stem##9), RESERVED(I, stem##8), RESERVED(I, stem##7), RESERVED(I, stem##6), RESERVED_5(I, stem)
#define RESERVED_10(I, stem) RESERVED(I, stem##10), RESERVED_9(I, stem)
#define RESERVED_20_TO_11(I, stem) RESERVED(I, stem##20), RESERVED_9(I, stem##1)
// clang-format on

namespace hxlov::typelib {

inline constexpr WORD kDual = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
inline constexpr WORD kHiddenDual = kDual | TYPEFLAG_FHIDDEN | TYPEFLAG_FRESTRICTED;

/// The four common members as the list and prompt interfaces declare them: a copy is deep unless the caller says no.
template <class I>
inline constexpr auto kCommonMembers =
    rows(METHOD(I, Clone, 1001, u"method Clone", VARIANT_TRUE), METHOD(I, CopyTo, 1002, u"method CopyTo", VARIANT_TRUE),
         METHOD(I, Equals, 1003, u"method Equals"), GET(I, ClassName, 1004, u"property ClassName"));

}  // namespace hxlov::typelib
