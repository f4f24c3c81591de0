// A stream of bytes in memory, for one thread at a time.
//
//     const auto stream = make<MemoryStream<>>();
//
// The position may stand beyond the end; a write there fills the gap with zeros.

#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "com/object.h"
#include "com/stream.h"

namespace hxlov {

/// `Stream` is IStream, or an interface that adds no member to it.
template <std::derived_from<IStream> Stream = IStream>
class MemoryStream final : public ComObject<Stream> {
public:
    MemoryStream() = default;
    /// Stands at the first byte.
    explicit MemoryStream(std::string bytes) noexcept : m_bytes(std::move(bytes)) {}

    /// The whole content, until the next change.
    std::string_view bytes() const noexcept { return m_bytes; }

    HRESULT Read(void* bytes, ULONG size, ULONG* read) override {
        if (read) *read = 0;
        if (!bytes && size > 0) return E_POINTER;
        if (m_position >= m_bytes.size()) return S_OK;
        const std::size_t count = m_bytes.copy(static_cast<char*>(bytes), size, m_position);
        m_position += count;
        if (read) *read = static_cast<ULONG>(count);
        return S_OK;
    }

    HRESULT Write(const void* bytes, ULONG size, ULONG* written) override {
        if (written) *written = 0;
        if (size == 0) return S_OK;
        if (!bytes) return E_POINTER;
        if (const ULONGLONG end = m_position + size; end > m_bytes.size()) {
            if (const HRESULT hr = SetSize(end); FAILED(hr)) return hr;
        }
        std::char_traits<char>::copy(&m_bytes[m_position], static_cast<const char*>(bytes), size);
        m_position += size;
        if (written) *written = size;
        return S_OK;
    }

    /// E_INVALIDARG for an unknown origin, and for a place before the first byte.
    HRESULT Seek(LONGLONG offset, DWORD origin, ULONGLONG* position) override {
        if (origin > STREAM_SEEK_END) return E_INVALIDARG;
        const ULONGLONG from = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? m_position : m_bytes.size();
        // A place before the first byte wraps round to one beyond the limit.
        const ULONGLONG target = from + static_cast<ULONGLONG>(offset);
        if (target > kMaxPosition) return E_INVALIDARG;
        m_position = target;
        if (position) *position = target;
        return S_OK;
    }

    HRESULT SetSize(ULONGLONG size) override {
        if (size > m_bytes.max_size()) return E_OUTOFMEMORY;
        return comMethod([&] { m_bytes.resize(size); });
    }

    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Stat(STATSTG* status, DWORD) override { return copyOut(STATSTG{m_bytes.size()}, status); }

private:
    static constexpr ULONGLONG kMaxPosition = std::numeric_limits<LONGLONG>::max();

    std::string m_bytes;
    ULONGLONG m_position = 0;
};

}  // namespace hxlov
