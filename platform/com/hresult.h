// COM's own result codes.

#pragma once

#include "win32/types.h"

constexpr bool SUCCEEDED(HRESULT hr) noexcept { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) noexcept { return hr < 0; }

namespace hxlov {

/// A result code from the unsigned form in which such codes are written down.
constexpr HRESULT hresult(std::uint32_t bits) noexcept { return static_cast<HRESULT>(bits); }

}  // namespace hxlov

constexpr HRESULT HRESULT_FROM_WIN32(DWORD error) noexcept {
    return error == 0 ? 0 : hxlov::hresult(0x80070000 | (error & 0xFFFF));
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;

inline constexpr HRESULT E_NOTIMPL = hxlov::hresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = hxlov::hresult(0x80004002);
inline constexpr HRESULT E_POINTER = hxlov::hresult(0x80004003);
inline constexpr HRESULT E_FAIL = hxlov::hresult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = hxlov::hresult(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = hxlov::hresult(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = hxlov::hresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = hxlov::hresult(0x80070057);

inline constexpr HRESULT RPC_E_CHANGED_MODE = hxlov::hresult(0x80010106);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = hxlov::hresult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hxlov::hresult(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = hxlov::hresult(0x80040150);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = hxlov::hresult(0x80040154);
inline constexpr HRESULT CO_E_NOTINITIALIZED = hxlov::hresult(0x800401F0);
inline constexpr HRESULT CO_E_CLASSSTRING = hxlov::hresult(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = hxlov::hresult(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = hxlov::hresult(0x800401F9);

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hxlov::hresult(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = hxlov::hresult(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = hxlov::hresult(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = hxlov::hresult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = hxlov::hresult(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = hxlov::hresult(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = hxlov::hresult(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = hxlov::hresult(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = hxlov::hresult(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = hxlov::hresult(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = hxlov::hresult(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = hxlov::hresult(0x8002000F);
