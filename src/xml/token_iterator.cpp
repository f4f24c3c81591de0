/*
 * Cuts a text into tokens by moving one position through its own copy of the input, and builds
 * quoted texts for the same reading. SetInput, AddSeparator and SetQuote supply the state;
 * NextToken then refills a shared buffer and copies it into the token. New input keeps the
 * separators and quotes.
 */
#include "xml/token_iterator.h"

#include <algorithm>

#include "diagnostics/log_source.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"tokeniterator"};

constexpr std::size_t kLeastGrowth = 100;

}  // namespace

void TokenIterator::Buffer::grow(std::size_t size) {
    // Capacity rises by at least 100 characters, so small increases do not each reallocate: from
    // 150, a request for 160 reserves 250.
    if (m_text.capacity() < size) m_text.reserve(std::max(size, m_text.capacity() + kLeastGrowth));
}

void TokenIterator::Buffer::append(const char16_t* begin, const char16_t* end) {
    if (kLog.assertThat(begin && end, "pwchBegin != NULL && pwchEnd != NULL") &&
        kLog.assertThat(begin <= end, "pwchBegin <= pwchEnd")) {
        m_text.append(begin, end);
    }
}

void TokenIterator::SetInput(std::u16string_view text) {
    m_input = text;
    m_position = 0;
}

void TokenIterator::AddSeparator(std::u16string_view separator) {
    if (kLog.assertThat(!separator.empty(), R"(pwchPrefix != NULL && *pwchPrefix != L'\0')")) {
        m_separators.emplace_back(separator);
    }
}

void TokenIterator::SetQuote(std::u16string_view quote, std::u16string_view escapedQuote) {
    m_quote = quote;
    m_escapedQuote = escapedQuote;
}

std::optional<TokenIterator::Token> TokenIterator::NextToken() {
    if (m_position == m_input.size()) return std::nullopt;

    m_buffer.grow(m_input.size() + 1);
    m_buffer.reset();
    bool isSeparator = false;
    bool inQuote = false;
    bool wasQuoted = false;
    while (m_position < m_input.size()) {
        // The escaped quote is tried first because it may begin with the quote. With quote ' and
        // escape '', the input 'a''b' gives a'b; the other order would give ab.
        if (inQuote && skip(m_escapedQuote)) {
            m_buffer.append(m_quote);
        } else if (skip(m_quote)) {
            inQuote = !inQuote;
            wasQuoted = true;
        } else if (const std::u16string* separator = inQuote ? nullptr : separatorAhead()) {
            // A separator after some text only ends that text and stays unread for the next call:
            // "a,b" gives a, the comma, then b. wasQuoted makes an empty quoted text count as text
            // here.
            isSeparator = m_buffer.empty() && !wasQuoted;
            if (isSeparator) {
                m_buffer.append(*separator);
                m_position += separator->size();
            }
            break;
        } else {
            m_buffer.append(m_input[m_position++]);
        }
    }
    return Token{m_buffer.terminate(), isSeparator};
}

std::u16string TokenIterator::Quote(std::u16string_view text) const {
    if (m_quote.empty()) return std::u16string(text);

    Buffer quoted;
    quoted.grow(text.size() + 2 * m_quote.size() + 1);
    quoted.append(m_quote);
    for (auto found = text.find(m_quote); found != text.npos; found = text.find(m_quote)) {
        quoted.append(text.data(), text.data() + found);
        quoted.append(m_escapedQuote);
        text.remove_prefix(found + m_quote.size());
    }
    quoted.append(text);
    quoted.append(m_quote);
    return quoted.terminate();
}

std::u16string TokenIterator::Trim(std::u16string_view text) { return std::u16string(trimmed(text)); }

bool TokenIterator::beginsWith(std::u16string_view prefix) const noexcept {
    // An empty prefix must not match: skip would succeed without moving, and NextToken would never
    // end when no quote is set.
    return !prefix.empty() && std::u16string_view(m_input).substr(m_position).starts_with(prefix);
}

bool TokenIterator::skip(std::u16string_view prefix) noexcept {
    if (!beginsWith(prefix)) return false;
    m_position += prefix.size();
    return true;
}

const std::u16string* TokenIterator::separatorAhead() const noexcept {
    for (const auto& separator : m_separators) {
        if (beginsWith(separator)) return &separator;
    }
    return nullptr;
}

std::vector<std::u16string> textTokens(std::u16string_view text, std::u16string_view separators) {
    TokenIterator tokens;
    tokens.SetInput(text);
    // Each character is a separator of its own, so "a,;b" with ",;" gives a and b, with no empty
    // text between.
    for (const WCHAR& separator : separators) tokens.AddSeparator({&separator, 1});

    std::vector<std::u16string> texts;
    while (auto token = tokens.NextToken()) {
        if (!token->isSeparator) texts.push_back(std::move(token->text));
    }
    return texts;
}

}  // namespace hxlov
