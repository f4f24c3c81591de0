// The utility library's strings. Each is a std::u16string with some more operations, so it passes
// to and from the standard types without a copy. A count or an index past the end means the end.

#pragma once

#include <compare>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "win32/text.h"

namespace Tavlib301 {

using SChar_t = WCHAR;

/// A place in a text. It tests true when it stands on a character.
class SPosition {
public:
    constexpr SPosition() = default;
    constexpr explicit SPosition(std::size_t index) noexcept : m_index(index) {}

    constexpr explicit operator bool() const noexcept { return m_index != std::u16string::npos; }
    constexpr std::size_t index() const noexcept { return m_index; }
    constexpr auto operator<=>(const SPosition&) const = default;

private:
    std::size_t m_index = std::u16string::npos;
};

class SWCharString : public std::u16string {
public:
    SWCharString() = default;
    SWCharString(std::u16string text) noexcept : std::u16string(std::move(text)) {}
    SWCharString(std::u16string_view text) : std::u16string(text) {}
    /// A null pointer is the empty text.
    SWCharString(LPCWSTR text) : std::u16string(hxlov::textOf(text)) {}
    explicit SWCharString(SChar_t character) : std::u16string(1, character) {}

    bool isEmpty() const noexcept { return empty(); }
    std::size_t getNChars() const noexcept { return size(); }
    int compareNoCase(std::u16string_view other) const noexcept { return hxlov::compareNoCase(*this, other); }

    SWCharString left(std::size_t count) const { return substr(0, count); }
    SWCharString right(std::size_t count) const { return substr(size() - clamped(count)); }
    SWCharString mid(std::size_t start, std::size_t count = npos) const { return substr(clamped(start), count); }

    SPosition findFirst(SChar_t character) const noexcept { return SPosition(find_first_of(character)); }
    SPosition findLast(SChar_t character) const noexcept { return SPosition(find_last_of(character)); }
    SPosition find(std::u16string_view text, std::size_t start = 0) const noexcept;

    SWCharString& trim();
    void deleteChars(std::size_t start, std::size_t count) { erase(clamped(start), count); }
    void insertChars(std::size_t start, std::u16string_view text) { insert(clamped(start), text); }

    /// Copy as much as fits, with a terminating zero, and say whether that was all. The XML parser's
    /// characters are 16 bits wide; the ORB's are wider, but carry one UTF-16 unit each.
    bool toWChar(std::span<WCHAR> buffer) const noexcept { return copyTo(buffer); }
    bool toUChar(std::span<char16_t> buffer) const noexcept { return copyTo(buffer); }
    bool toVRA(std::span<wchar_t> buffer) const noexcept { return copyTo(buffer); }

private:
    std::size_t clamped(std::size_t count) const noexcept { return count < size() ? count : size(); }

    template <class Unit>
    bool copyTo(std::span<Unit> buffer) const noexcept {
        if (buffer.empty()) return false;
        const std::size_t count = clamped(buffer.size() - 1);
        for (std::size_t i = 0; i < count; ++i) buffer[i] = (*this)[i];
        buffer[count] = 0;
        return count == size();
    }
};

/// A text that compares without regard to case.
class SWCharStringCI : public SWCharString {
public:
    using SWCharString::SWCharString;

    int compare(std::u16string_view other) const noexcept { return compareNoCase(other); }

    // A template, so that the standard's operators for the base class are never the better match.
    template <std::convertible_to<std::u16string_view> Text>
    friend bool operator==(const SWCharStringCI& text, const Text& other) noexcept {
        return text.compare(other) == 0;
    }
    friend bool operator==(const SWCharStringCI& text, const SWCharStringCI& other) noexcept {
        return text.compare(other) == 0;
    }
    friend std::weak_ordering operator<=>(const SWCharStringCI& text, const SWCharStringCI& other) noexcept {
        return text.compare(other) <=> 0;
    }
};

/// A text in the ORB's wide characters.
class SVRAString : public std::wstring {
public:
    explicit SVRAString(std::u16string_view text) : std::wstring(text.begin(), text.end()) {}
};

/// A zero-terminated copy.
std::unique_ptr<WCHAR[]> CopyString(std::u16string_view text);

void MakeLowerCase(std::u16string& text);

/// Hands out the pieces of a text between any of the separators. There are no empty pieces.
class SStrTok {
public:
    SStrTok(std::u16string_view text, std::u16string_view separators);

    bool HasMore() const noexcept { return m_next != std::u16string::npos; }
    /// Empty when there are no more.
    SWCharString Next();

private:
    SWCharString m_text;
    SWCharString m_separators;
    std::size_t m_next;
};

}  // namespace Tavlib301
