#include "repository/tokens.h"

#include <nettle/base16.h>
#include <nettle/sha2.h>
#include <unistd.h>

#include "com/error.h"
#include "win32/text.h"

namespace hxlov::repository {

std::u16string newToken() {
    std::uint8_t random[32];
    if (getentropy(random, sizeof random) != 0) throwError(E_FAIL, u"The system's random source cannot be read");
    std::string digits(BASE16_ENCODE_LENGTH(sizeof random), '\0');
    base16_encode_update(digits.data(), sizeof random, random);
    return toUtf16(digits);
}

std::string hashOfToken(std::u16string_view token) {
    constexpr std::u16string_view kSuffix = u"SERVER";
    if (token.size() >= kSuffix.size() && equalsNoCase(token.substr(token.size() - kSuffix.size()), kSuffix)) {
        token.remove_suffix(kSuffix.size());
    }

    const std::string bytes = toUtf8(token);
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::string hash(SHA256_DIGEST_SIZE, '\0');
    sha256_digest(&context, hash.size(), reinterpret_cast<std::uint8_t*>(hash.data()));
    return hash;
}

}  // namespace hxlov::repository
