// A number as decimal digits, of any size: what texts, integers, currency and decimals are converted through.
// For this folder only.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hxlov {

__extension__ using Magnitude = unsigned __int128;

constexpr std::string_view leadingDigits(std::string_view text) noexcept {
    return text.substr(0, text.find_first_not_of("0123456789"));
}

class DecimalNumber {
public:
    /// `magnitude` divided by 10 to the power of `scale`.
    DecimalNumber(bool negative, Magnitude magnitude, int scale = 0);

    /// Reads an optional sign, digits with an optional point among them, and an optional exponent.
    static std::optional<DecimalNumber> parse(std::string_view text);

    bool isZero() const noexcept { return m_digits.empty(); }
    bool isNegative() const noexcept { return m_negative; }

    /// The digits after the point, trailing zeros aside.
    int scale() const noexcept { return m_exponent < 0 ? -m_exponent : 0; }

    /// The absolute value times 10 to the power of `scale`, rounded half to even; nothing when that exceeds `limit`.
    std::optional<Magnitude> scaled(int scale, Magnitude limit) const noexcept;

    /// The nearest double; nothing when it is too large.
    std::optional<double> toDouble() const;

    /// Without an exponent: "-12.5". Not for a number that parse gave, whose exponent may be huge.
    std::string toText() const;

private:
    DecimalNumber() = default;
    void normalise() noexcept;

    bool m_negative = false;
    std::string m_digits;  ///< With no zero at either end.
    int m_exponent = 0;    ///< The power of ten of the last digit.
};

}  // namespace hxlov
