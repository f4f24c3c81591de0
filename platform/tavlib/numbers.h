// Numbers to and from text, the same in every locale.
//
// A text is a number when all of it is one, apart from white space at its ends, and it is in range.
// Each reader says whether it was, and gives 0 when it was not.

#pragma once

#include "tavlib/wide_string.h"

namespace Tavlib301 {

/// `groupSeparator`, unless it is 0, is passed over. The lowest number is -maximum - 1 when `isSigned`,
/// else 0. `base` is 2 to 36.
bool StringConvToInteger(std::u16string_view text, LONG& number, SChar_t groupSeparator, LONG maximum,
                         LONG maximumOverBase, int base, bool isSigned);

/// With a decimal point and an optional exponent. Infinity and "nan" are not numbers.
bool NeutralStringToReal(std::u16string_view text, double& number, SChar_t groupSeparator);

struct SWCharStringConv {
    /// Digits above 9 are lower-case letters. Empty for a base outside 2 to 36.
    static SWCharString ToString(LONGLONG number, int base);
    static bool FromString(std::u16string_view text, LONG& number, int base);
};

struct NeutralString {
    static bool ToNumber(std::u16string_view text, LONG& number) {
        return SWCharStringConv::FromString(text, number, 10);
    }

    static SWCharString FromNumber(std::integral auto number) { return hxlov::toText(number); }
    /// The shortest text that reads back as the same number.
    static SWCharString FromNumber(double number);
};

}  // namespace Tavlib301
