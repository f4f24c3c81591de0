// The result codes of hxlov and of the report engine.

#pragma once

#include "com/hresult.h"

namespace hxlov {

/// GetValues lacks a logon or a parameter value: call GetMissingInfo, answer, SetMissingInfo, and ask again.
inline constexpr HRESULT kMissingInformation = hresult(0x80044001);

/// A servant operation failed for want of a logon, or of parameter values.
inline constexpr HRESULT kServantLogonMissing = hresult(0x80044064);
inline constexpr HRESULT kServantParametersMissing = hresult(0x80044065);

/// The engine: a parameter has no value.
inline constexpr HRESULT kParameterValuesMissing = hresult(0x8004100E);
/// The engine: the database refused the logon, or wants one.
inline constexpr HRESULT kLogonFailed = hresult(0x8004100F);
/// The engine: any other failure of the database. The description holds the driver's message.
inline constexpr HRESULT kDatabaseError = hresult(0x80041010);

}  // namespace hxlov
