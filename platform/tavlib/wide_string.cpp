#include "tavlib/wide_string.h"

namespace Tavlib301 {

SPosition SWCharString::find(std::u16string_view text, std::size_t start) const noexcept {
    return start < size() ? SPosition(std::u16string::find(text, start)) : SPosition();
}

SWCharString& SWCharString::trim() {
    assign(hxlov::trimmed(*this));
    return *this;
}

std::unique_ptr<WCHAR[]> CopyString(std::u16string_view text) {
    auto copy = std::make_unique<WCHAR[]>(text.size() + 1);
    text.copy(copy.get(), text.size());
    return copy;
}

void MakeLowerCase(std::u16string& text) { text = hxlov::toLower(text); }

SStrTok::SStrTok(std::u16string_view text, std::u16string_view separators)
    : m_text(text), m_separators(separators), m_next(text.find_first_not_of(separators)) {}

SWCharString SStrTok::Next() {
    const std::size_t end = m_text.find_first_of(m_separators, m_next);
    SWCharString piece = m_text.mid(m_next, end - m_next);
    m_next = m_text.find_first_not_of(m_separators, end);
    return piece;
}

}  // namespace Tavlib301
