// BSTR, the length-prefixed text of COM, and its owner CComBSTR.
//
// A BSTR may hold NUL characters. A null BSTR reads as the empty text, but stays null when it is copied.

#pragma once

#include <string_view>
#include <utility>

#include "com/hresult.h"

using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

/// These give null when memory is short. A null `text` with a length leaves the characters to the caller.
BSTR SysAllocString(LPCOLESTR text) noexcept;
BSTR SysAllocStringLen(LPCOLESTR text, UINT length) noexcept;
BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength) noexcept;
void SysFreeString(BSTR text) noexcept;

inline UINT SysStringByteLen(BSTR text) noexcept { return text ? reinterpret_cast<const UINT*>(text)[-1] : 0; }
inline UINT SysStringLen(BSTR text) noexcept { return SysStringByteLen(text) / UINT{sizeof(OLECHAR)}; }

inline constexpr HRESULT VARCMP_LT = 0;
inline constexpr HRESULT VARCMP_EQ = 1;
inline constexpr HRESULT VARCMP_GT = 2;

/// Orders as a dictionary does, the same for every locale; only identical texts are equal. No flag is defined.
HRESULT VarBstrCmp(BSTR left, BSTR right, LCID locale, ULONG flags) noexcept;

namespace hxlov {

/// The whole of a BSTR, NUL characters included.
inline std::u16string_view viewOf(BSTR text) noexcept { return {text, SysStringLen(text)}; }

/// The comparison by which fields, levels and prompts are matched by name.
inline bool sameName(BSTR left, BSTR right) noexcept {
    return VarBstrCmp(left, right, LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
}

}  // namespace hxlov

/// Every copy throws std::bad_alloc when memory is short.
class CComBSTR {
public:
    CComBSTR() noexcept = default;
    explicit CComBSTR(std::u16string_view text);
    /// A null pointer gives a null BSTR.
    explicit CComBSTR(LPCOLESTR text);
    /// It would end at the first NUL: use copyOf.
    explicit CComBSTR(BSTR) = delete;

    CComBSTR(const CComBSTR& other) : CComBSTR(copyOf(other.m_text)) {}
    CComBSTR(CComBSTR&& other) noexcept : m_text(other.Detach()) {}
    ~CComBSTR() { SysFreeString(m_text); }

    CComBSTR& operator=(CComBSTR other) noexcept {
        std::swap(m_text, other.m_text);
        return *this;
    }

    static CComBSTR copyOf(BSTR text);

    /// Gives the string up to the caller.
    [[nodiscard]] BSTR Detach() noexcept { return std::exchange(m_text, nullptr); }

    /// Frees the string, and serves as an out argument.
    BSTR* put() noexcept {
        *this = CComBSTR();
        return &m_text;
    }

    BSTR get() const noexcept { return m_text; }
    operator BSTR() const noexcept { return m_text; }
    std::u16string_view view() const noexcept { return hxlov::viewOf(m_text); }
    bool empty() const noexcept { return SysStringLen(m_text) == 0; }

    friend bool operator==(const CComBSTR& left, const CComBSTR& right) noexcept { return left.view() == right.view(); }
    friend bool operator==(const CComBSTR& left, LPCOLESTR right) noexcept { return left.view() == right; }
    friend bool operator==(const CComBSTR& left, std::nullptr_t) noexcept { return !left.m_text; }

private:
    BSTR m_text = nullptr;
};
