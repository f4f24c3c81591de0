// A stored password in any of its three forms. The input also serves as a password to be stored.

#include <vector>

#include "fuzz/target.h"
#include "password/scrambler.h"

namespace hxlov::fuzz {

bool tryInput(std::string_view input) {
    const std::string bytes = unscramblePassword(input);

    // As a caller with a buffer of its own does it: ask for the size, and then offer exactly that.
    std::size_t size = 0;
    if (!unscramblePasswordText(input, nullptr, size)) {
        std::vector<char> buffer(size);
        if (unscramblePasswordText(input, buffer.data(), size)) {
            check(std::string_view(buffer.data(), size) == bytes, "the size of the buffer does not change the result");
        } else {
            check(size > buffer.size(), "a second failure asks for more room");
        }
    }

    const CComBSTR clear = decodeStoredPassword(CComBSTR(toUtf16(input)));
    check(clear.view().find(u'\0') == std::u16string_view::npos, "a password ends at its first NUL");
    check(unscramblePassword(scramblePassword(input)) == input, "a password survives being stored");
    return true;
}

}  // namespace hxlov::fuzz
