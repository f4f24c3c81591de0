// Streams of bytes.

#pragma once

#include "com/unknown.h"

inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;

inline constexpr DWORD STGC_DEFAULT = 0;
inline constexpr DWORD STATFLAG_NONAME = 1;

struct STATSTG {
    ULONGLONG cbSize;
};

struct ISequentialStream : hxlov::Extends<IUnknown, "0C733A30-2A1C-11CE-ADE5-00AA0044773D"_guid> {
    /// Reads fewer bytes than `size` only at the end. `read` and `written` may be null.
    virtual HRESULT Read(void* bytes, ULONG size, ULONG* read) = 0;
    virtual HRESULT Write(const void* bytes, ULONG size, ULONG* written) = 0;
};

struct IStream : hxlov::Extends<ISequentialStream, "0000000C-0000-0000-C000-000000000046"_guid> {
    /// `position` may be null.
    virtual HRESULT Seek(LONGLONG offset, DWORD origin, ULONGLONG* position) = 0;
    virtual HRESULT SetSize(ULONGLONG size) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Stat(STATSTG* status, DWORD flags) = 0;
};
