#include "com/bstr.h"

#include <unicode/ucol.h>

#include <cstring>
#include <limits>
#include <new>

namespace {

// A block is the byte length, the bytes, and enough zeros to end the text even after an odd length.
constexpr std::size_t kPrefix = sizeof(UINT);
constexpr std::size_t kTerminator = sizeof(OLECHAR) + 1;
constexpr std::size_t kMaxBytes = std::numeric_limits<std::int32_t>::max();

BSTR allocate(const void* bytes, std::size_t size) noexcept {
    if (size > kMaxBytes) return nullptr;
    auto* block = static_cast<char*>(::operator new(kPrefix + size + kTerminator, std::nothrow));
    if (!block) return nullptr;
    new (block) UINT(static_cast<UINT>(size));
    if (bytes) std::memcpy(block + kPrefix, bytes, size);
    std::memset(block + kPrefix + size, 0, kTerminator);
    return reinterpret_cast<BSTR>(block + kPrefix);
}

BSTR allocateOrThrow(const void* bytes, std::size_t size) {
    if (BSTR text = allocate(bytes, size)) return text;
    throw std::bad_alloc();
}

const UCollator* rootCollator() noexcept {
    static const UCollator* const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_open("", &status);
    }();
    return collator;
}

}  // namespace

BSTR SysAllocString(LPCOLESTR text) noexcept {
    return text ? allocate(text, std::u16string_view(text).size() * sizeof(OLECHAR)) : nullptr;
}

BSTR SysAllocStringLen(LPCOLESTR text, UINT length) noexcept { return allocate(text, length * sizeof(OLECHAR)); }

BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength) noexcept { return allocate(bytes, byteLength); }

void SysFreeString(BSTR text) noexcept {
    if (text) ::operator delete(reinterpret_cast<char*>(text) - kPrefix);
}

HRESULT VarBstrCmp(BSTR left, BSTR right, LCID, ULONG) noexcept {
    const int unitOrder = hxlov::viewOf(left).compare(hxlov::viewOf(right));
    if (unitOrder == 0) return VARCMP_EQ;

    int order = 0;
    if (const UCollator* collator = rootCollator()) {
        order = ucol_strcoll(collator, left, SysStringLen(left), right, SysStringLen(right));
    }
    return (order != 0 ? order : unitOrder) < 0 ? VARCMP_LT : VARCMP_GT;
}

CComBSTR::CComBSTR(std::u16string_view text) : m_text(allocateOrThrow(text.data(), text.size() * sizeof(OLECHAR))) {}

CComBSTR::CComBSTR(LPCOLESTR text) {
    if (text) *this = CComBSTR(std::u16string_view(text));
}

CComBSTR CComBSTR::copyOf(BSTR text) {
    CComBSTR copy;
    if (text) copy.m_text = allocateOrThrow(text, SysStringByteLen(text));
    return copy;
}
