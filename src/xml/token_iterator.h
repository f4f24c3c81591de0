// Splits a text at separator strings. Text and separators come back in their order, each as a token of its own.
// Between two quotes a separator does not split, and the escaped quote stands for one quote.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hxlov {

class TokenIterator {
public:
    struct Token {
        std::u16string text;
        bool isSeparator = false;
    };

    virtual ~TokenIterator() = default;

    /// Starts again, at the beginning of `text`.
    void SetInput(std::u16string_view text);
    /// Separators are tried in the order in which they were added. An empty one is ignored.
    void AddSeparator(std::u16string_view separator);
    /// An empty `quote` turns quoting off; an empty `escapedQuote` means that there is none.
    void SetQuote(std::u16string_view quote, std::u16string_view escapedQuote);

    /// Nothing when the input is used up. Only a quoted empty text gives an empty token.
    std::optional<Token> NextToken();

    /// The form of `text` that NextToken reads as one token. Without a quote string it is `text` itself.
    std::u16string Quote(std::u16string_view text) const;
    static std::u16string Trim(std::u16string_view text);

private:
    /// The text being built. It keeps its memory from one token to the next.
    class Buffer {
    public:
        /// To at least `size` characters, the terminator included.
        void grow(std::size_t size);
        void append(char16_t character) { m_text += character; }
        void append(const char16_t* begin, const char16_t* end);
        void append(std::u16string_view text) { m_text += text; }
        /// The text, which is valid until the next change.
        const char16_t* terminate() const noexcept { return m_text.c_str(); }
        void reset() noexcept { m_text.clear(); }
        bool empty() const noexcept { return m_text.empty(); }

    private:
        std::u16string m_text;
    };

    bool beginsWith(std::u16string_view prefix) const noexcept;
    /// Steps over `prefix` if it comes next.
    bool skip(std::u16string_view prefix) noexcept;
    const std::u16string* separatorAhead() const noexcept;

    std::u16string m_input;
    std::size_t m_position = 0;
    Buffer m_buffer;
    std::u16string m_quote;
    std::u16string m_escapedQuote;
    std::vector<std::u16string> m_separators;
};

/// The tokens of `text` that are not separators, when each of `separators` is one and nothing is quoted.
std::vector<std::u16string> textTokens(std::u16string_view text, std::u16string_view separators);

}  // namespace hxlov
