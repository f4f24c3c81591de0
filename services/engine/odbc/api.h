// ODBC's own headers. For this folder's sources only.
//
// They declare some of the platform's types once more, and differently. Those declarations get other names here.

#pragma once

#define ULONG OdbcUlong
#define WCHAR OdbcWchar
#define LPWSTR OdbcLpwstr
#define LPCWSTR OdbcLpcwstr

#include <odbcinst.h>
#include <sqlext.h>

#undef ULONG
#undef WCHAR
#undef LPWSTR
#undef LPCWSTR
#undef BOOL
