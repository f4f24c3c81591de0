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

// The constants by address.
constexpr auto defaultNamespaceAttribute() noexcept { return &kDefaultNamespaceAttribute; }
constexpr auto reportNamespace() noexcept { return &kReportNamespace; }
constexpr auto schemaInstancePrefixAttribute() noexcept { return &kSchemaInstancePrefixAttribute; }
constexpr auto schemaInstanceNamespace() noexcept { return &kSchemaInstanceNamespace; }
constexpr auto schemaPrefixAttribute() noexcept { return &kSchemaPrefixAttribute; }
constexpr auto schemaNamespace() noexcept { return &kSchemaNamespace; }
constexpr auto reportPrefixAttribute() noexcept { return &kReportPrefixAttribute; }
constexpr auto reportSchemaPrefixAttribute() noexcept { return &kReportSchemaPrefixAttribute; }
constexpr auto reportSchemaNamespace() noexcept { return &kReportSchemaNamespace; }
constexpr auto typeAttribute() noexcept { return &kTypeAttribute; }
constexpr auto nilAttribute() noexcept { return &kNilAttribute; }
constexpr auto idAttribute() noexcept { return &kIdAttribute; }
constexpr auto contentIdAttribute() noexcept { return &kContentIdAttribute; }
constexpr auto versionAttribute() noexcept { return &kVersionAttribute; }
constexpr auto defaultVersion() noexcept { return &kDefaultVersion; }
constexpr auto trueText() noexcept { return &kTrue; }
constexpr auto falseText() noexcept { return &kFalse; }
constexpr auto variantTypeAttribute() noexcept { return &kVariantTypeAttribute; }
constexpr auto variantValueAttribute() noexcept { return &kVariantValueAttribute; }
constexpr auto dateType() noexcept { return &kDateType; }
constexpr auto dateFormat() noexcept { return &kDateFormat; }
constexpr auto passwordAttribute() noexcept { return &kPasswordAttribute; }
constexpr auto passwordAlgorithm() noexcept { return &kPasswordAlgorithm; }

}  // namespace hxlov::xmlname
