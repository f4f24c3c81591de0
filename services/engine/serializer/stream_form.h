// The stream form: one UTF-8 document for an object and everything that it refers to.
//
//     <Object type="object" class="HXEngine.Field" version="2" id="1">
//       <Name type="string">Country</Name>          a member; its path is the names below its object's element
//       <Desc type="string" nil="true"/>            a null text or object
//       <Values>                                    an element without a type only adds a level to the path
//         <Item variant="date">38352.5</Item>       a VARIANT
//       </Values>
//       <Parent type="object" ref="1"/>             an object whose element has begun before
//     </Object>
//
// There is no white space between the elements. An object without a version has that of the root.

#pragma once

#include <string_view>

#include "hxlov/serialization.h"

namespace hxlov::engine {

inline constexpr LPCWSTR kRootElement = u"Object";

namespace attribute {
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kVariant = "variant";
inline constexpr std::string_view kNil = "nil";
inline constexpr std::string_view kClass = "class";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kRef = "ref";
}  // namespace attribute

struct StreamType {
    std::string_view name;
    VARTYPE vt;
    XmlValueKind kind = xmlKindNone;  ///< None for a type that occurs only in a VARIANT.
};

inline constexpr StreamType kStreamTypes[] = {
    {"string", VT_BSTR, xmlKindString},
    {"object", VT_UNKNOWN, xmlKindObject},
    {"long", VT_I4, xmlKindLong},
    {"boolean", VT_BOOL, xmlKindBoolean},
    {"ulong", VT_UI4, xmlKindULong},
    {"double", VT_R8, xmlKindDouble},
    {"empty", VT_EMPTY},
    {"null", VT_NULL},
    {"dispatch", VT_DISPATCH},
    {"date", VT_DATE},
    {"currency", VT_CY},
    {"decimal", VT_DECIMAL},
    {"float", VT_R4},
    {"i1", VT_I1},
    {"ui1", VT_UI1},
    {"i2", VT_I2},
    {"ui2", VT_UI2},
    {"i8", VT_I8},
    {"ui8", VT_UI8},
    {"int", VT_INT},
    {"uint", VT_UINT},
    {"error", VT_ERROR},
};

constexpr bool isObjectType(VARTYPE vt) noexcept { return vt == VT_UNKNOWN || vt == VT_DISPATCH; }

}  // namespace hxlov::engine
