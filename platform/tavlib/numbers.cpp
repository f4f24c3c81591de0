#include "tavlib/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace Tavlib301 {
namespace {

constexpr bool isBase(int base) noexcept { return base >= 2 && base <= 36; }

template <class Number, class... Format>
std::optional<Number> parse(std::u16string_view text, SChar_t groupSeparator, Format... format) {
    std::u16string wide(hxlov::trimmed(text));
    if (groupSeparator) std::erase(wide, groupSeparator);
    if (wide.starts_with(u'+') && !wide.starts_with(u"+-")) wide.erase(0, 1);

    const std::string digits = hxlov::toUtf8(wide);
    const char* const end = digits.data() + digits.size();
    Number number{};
    const auto [stop, error] = std::from_chars(digits.data(), end, number, format...);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

template <class Number, class... Format>
SWCharString written(Number number, Format... format) {
    std::array<char, 1 + std::numeric_limits<ULONGLONG>::digits> digits;
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), number, format...).ptr;
    return std::u16string(digits.data(), end);
}

}  // namespace

bool StringConvToInteger(std::u16string_view text, LONG& number, SChar_t groupSeparator, LONG maximum,
                         LONG /*maximumOverBase*/, int base, bool isSigned) {
    const std::optional<LONG> parsed = isBase(base) ? parse<LONG>(text, groupSeparator, base) : std::nullopt;
    const bool valid = parsed && *parsed <= maximum && *parsed >= (isSigned ? -LONGLONG{maximum} - 1 : 0);
    number = valid ? *parsed : 0;
    return valid;
}

bool NeutralStringToReal(std::u16string_view text, double& number, SChar_t groupSeparator) {
    const std::optional<double> parsed = parse<double>(text, groupSeparator);
    const bool valid = parsed && std::isfinite(*parsed);
    number = valid ? *parsed : 0;
    return valid;
}

SWCharString SWCharStringConv::ToString(LONGLONG number, int base) {
    return isBase(base) ? written(number, base) : SWCharString();
}

bool SWCharStringConv::FromString(std::u16string_view text, LONG& number, int base) {
    constexpr LONG kMaximum = std::numeric_limits<LONG>::max();
    return StringConvToInteger(text, number, 0, kMaximum, isBase(base) ? kMaximum / base : 0, base, true);
}

SWCharString NeutralString::FromNumber(double number) { return written(number); }

}  // namespace Tavlib301
