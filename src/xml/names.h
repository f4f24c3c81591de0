// The fixed names and texts of the XML form of objects. Stored files hold them.

#pragma once

#include "win32/types.h"

namespace hxlov::xmlname {

inline constexpr LPCWSTR kDefaultNamespaceAttribute = u"xmlns";
inline constexpr LPCWSTR kReportNamespace = u"urn:halvex-reports:report";
inline constexpr LPCWSTR kSchemaInstancePrefixAttribute = u"xmlns:xsi";
inline constexpr LPCWSTR kSchemaInstanceNamespace = u"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr LPCWSTR kSchemaPrefixAttribute = u"xmlns:xsd";
inline constexpr LPCWSTR kSchemaNamespace = u"http://www.w3.org/2001/XMLSchema";
inline constexpr LPCWSTR kReportPrefixAttribute = u"xmlns:hx";
inline constexpr LPCWSTR kReportSchemaPrefixAttribute = u"xmlns:hxs";
inline constexpr LPCWSTR kReportSchemaNamespace = u"urn:halvex-reports:schemas";

inline constexpr LPCWSTR kTypeAttribute = u"xsi:type";
inline constexpr LPCWSTR kNilAttribute = u"xsi:nil";
inline constexpr LPCWSTR kIdAttribute = u"id";
inline constexpr LPCWSTR kContentIdAttribute = u"content-id";
inline constexpr LPCWSTR kVersionAttribute = u"version";
inline constexpr LPCWSTR kDefaultVersion = u"1";

inline constexpr LPCWSTR kTrue = u"true";
inline constexpr LPCWSTR kFalse = u"false";

inline constexpr LPCWSTR kVariantTypeAttribute = u"VariantType";
inline constexpr LPCWSTR kVariantValueAttribute = u"VariantValue";
inline constexpr LPCWSTR kDateType = u"dateTime";
inline constexpr char kDateFormat[] = "%d-%u-%uT%u:%u:%u.%u";

inline constexpr LPCWSTR kPasswordAttribute = u"EncrAlgo";
inline constexpr LPCWSTR kPasswordAlgorithm = u"HN8-EncryptPasswordDB";

inline constexpr LPCWSTR kDeclarationTarget = u"xml";
inline constexpr LPCWSTR kDeclarationData = u"version=\"1.0\" encoding=\"UTF-8\"";

}  // namespace hxlov::xmlname
