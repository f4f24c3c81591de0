/*
 * Holds a number as a string of digits and a power of ten, so that no precision is lost until a
 * caller asks for an integer, a double or text. The constructor and parse both end in normalise,
 * and the other methods rely on the form it leaves: no zero at either end, and zero as no digits,
 * no sign and exponent 0. Parsing works by taking characters off the front of a view.
 */
#include "com/decimal_number.h"

#include <algorithm>
#include <charconv>

namespace hxlov {
namespace {

/// Far beyond every type's range, and far from overflowing an int.
constexpr int kLargestExponent = 100'000'000;

bool take(std::string_view& text, std::string_view oneOf) {
    const bool found = !text.empty() && oneOf.find(text.front()) != std::string_view::npos;
    if (found) text.remove_prefix(1);
    return found;
}

// After a plus no minus is tried, so "+-5" keeps its minus and parse fails for want of digits.
bool takeMinus(std::string_view& text) { return !take(text, "+") && take(text, "-"); }

std::string_view takeDigits(std::string_view& text) {
    const std::string_view digits = leadingDigits(text);
    text.remove_prefix(digits.size());
    return digits;
}

}  // namespace

// 1250 with scale 2 becomes "1250" and exponent -2, then "125" and -1.
DecimalNumber::DecimalNumber(bool negative, Magnitude magnitude, int scale) : m_negative(negative), m_exponent(-scale) {
    for (; magnitude != 0; magnitude /= 10) m_digits.insert(m_digits.begin(), static_cast<char>('0' + magnitude % 10));
    normalise();
}

std::optional<DecimalNumber> DecimalNumber::parse(std::string_view text) {
    // Keeps the count of fraction digits, and the exponent made from it, well within an int.
    if (text.size() > kLargestExponent) return std::nullopt;

    DecimalNumber number;
    number.m_negative = takeMinus(text);
    number.m_digits = takeDigits(text);
    if (take(text, ".")) {
        const std::string_view fraction = takeDigits(text);
        number.m_digits += fraction;
        number.m_exponent = -static_cast<int>(fraction.size());
    }
    // Refuses "" and "."; both "5." and ".5" have a digit and pass.
    if (number.m_digits.empty()) return std::nullopt;

    if (take(text, "eE")) {
        const bool negative = takeMinus(text);
        const std::string_view digits = takeDigits(text);
        if (digits.empty()) return std::nullopt;
        int exponent = 0;
        // Capping at each digit keeps the next step at 1,000,000,009 or less, which fits an int.
        for (const char digit : digits) exponent = std::min(exponent * 10 + (digit - '0'), kLargestExponent);
        number.m_exponent += negative ? -exponent : exponent;
    }
    if (!text.empty()) return std::nullopt;
    number.normalise();
    return number;
}

void DecimalNumber::normalise() noexcept {
    // When all digits are zeros, nothing is found and the whole string is erased.
    m_digits.erase(0, m_digits.find_first_not_of('0'));
    for (; m_digits.ends_with('0'); ++m_exponent) m_digits.pop_back();
    if (isZero()) *this = DecimalNumber();
}

std::optional<Magnitude> DecimalNumber::scaled(int scale, Magnitude limit) const noexcept {
    const int length = static_cast<int>(m_digits.size());
    // How many digits stay before the point after scaling: 2 for 12.5 ("125", exponent -1) at
    // scale 0.
    const int wholeDigits = length + m_exponent + scale;

    Magnitude result = 0;
    for (int i = 0; i < wholeDigits; ++i) {
        // Also ends the loop early for a huge exponent, as the first digit is not zero and the
        // result grows tenfold each time.
        if (result > limit / 10) return std::nullopt;
        result = result * 10 + (i < length ? m_digits[i] - '0' : 0);
    }
    if (wholeDigits >= 0 && wholeDigits < length) {
        const std::string_view dropped = std::string_view(m_digits).substr(wholeDigits);
        // Text order serves as numeric order here: "49" < "5" < "51". Without trailing zeros,
        // exactly "5" is a tie, so 12.5 gives 12 and 13.5 gives 14.
        if (dropped > "5" || (dropped == "5" && result % 2 == 1)) ++result;
    }
    return result <= limit ? std::optional(result) : std::nullopt;
}

std::optional<double> DecimalNumber::toDouble() const {
    const std::string text = (m_negative ? "-0" : "0") + m_digits + 'e' + std::to_string(m_exponent);
    double value = 0;
    const bool inRange = std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
    // from_chars reports too small and too large alike and leaves the value at 0. Below one, that
    // 0 is the answer: 1e-400 gives 0, 1e400 nothing.
    const bool belowOne = static_cast<int>(m_digits.size()) + m_exponent <= 0;
    return inRange || belowOne ? std::optional(value) : std::nullopt;
}

std::string DecimalNumber::toText() const {
    std::string text = m_digits;
    text.append(std::max(m_exponent, 0), '0');
    const std::size_t fraction = scale();
    // Makes room for a digit before the point: "5" with exponent -2 becomes "005", then "0.05".
    // Zero has no digits and becomes "0".
    if (text.size() <= fraction) text.insert(0, fraction + 1 - text.size(), '0');
    if (fraction > 0) text.insert(text.size() - fraction, 1, '.');
    if (m_negative) text.insert(0, 1, '-');
    return text;
}

}  // namespace hxlov
