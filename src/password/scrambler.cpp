#include "password/scrambler.h"

#include "com/error.h"
#include "diagnostics/log_source.h"
#include "diagnostics/report_error.h"
#include "password/key.h"
#include "password/six_bit_text.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"password"};

constexpr char kMarker = 'z';

/// The capacity that a writer is asked for, three bytes more than it uses.
constexpr std::size_t capacityFor(std::size_t byteCount) noexcept { return sixBitTextLength(byteCount) + 4; }

bool unscrambleSixBitText(std::string_view text, int scheme, char* buffer, std::size_t& size) {
    if (!decodeSixBitText(text, buffer, size)) return false;
    unscrambleBytes(buffer, {buffer, size}, scheme);
    return true;
}

std::u16string fromLittleEndian(std::string_view bytes) {
    kLog.assertThat(bytes.size() % sizeof(WCHAR) == 0, "(outByteCount % sizeof (WCHAR)) == 0");
    std::u16string text;
    for (; bytes.size() >= sizeof(WCHAR); bytes.remove_prefix(sizeof(WCHAR))) {
        text += static_cast<WCHAR>(static_cast<BYTE>(bytes[1]) << 8 | static_cast<BYTE>(bytes[0]));
    }
    return text;
}

}  // namespace

void scrambleBytes(char* destination, std::string_view source, int scheme) {
    const PasswordKey key = PasswordKey::current();
    for (std::size_t i = 0; i < source.size(); ++i) {
        destination[i] = static_cast<char>(source[i] ^ key.maskAt(scheme, i));
    }
}

bool scramblePasswordText(std::string_view bytes, char* buffer, std::size_t& size) {
    if (bytes.empty()) {
        if (size > 0) buffer[0] = '\0';
        size = 0;
        return true;
    }
    if (size < capacityFor(bytes.size())) {
        size = bytes.size() <= kMaxSixBitPayload ? capacityFor(bytes.size()) : 0;
        return false;
    }

    std::string scrambled(bytes);
    scrambleBytes(scrambled.data(), scrambled, currentScrambleVersion());
    if (!encodeSixBitText(scrambled, buffer + 1, --size)) return false;
    buffer[0] = kMarker;
    ++size;
    return true;
}

bool unscramblePasswordText(std::string_view text, char* buffer, std::size_t& size) {
    // The marker is no 6-bit character, so a text can be valid in only one of the two 6-bit forms.
    const std::size_t capacity = size;
    const bool isMarked = text.starts_with(kMarker);
    const int scheme = isMarked ? currentScrambleVersion() : kUnmarkedScheme;
    if (unscrambleSixBitText(text.substr(isMarked ? 1 : 0), scheme, buffer, size)) return true;
    if (size != 0) return false;

    size = text.size();
    if (capacity < size) return false;
    unscrambleBytes(buffer, text, kUnmarkedScheme);
    return true;
}

std::string scramblePassword(std::string_view bytes) {
    std::size_t size = capacityFor(bytes.size());
    std::string text(size, '\0');
    if (!scramblePasswordText(bytes, text.data(), size)) {
        throwReported(E_INVALIDARG, kPasswordFunction, u"The password is too long.");
    }
    text.resize(size);
    return text;
}

std::string unscramblePassword(std::string_view text) {
    // No form needs more room than its own length.
    std::size_t size = text.size();
    std::string bytes(size, '\0');
    unscramblePasswordText(text, bytes.data(), size);
    bytes.resize(size);
    return bytes;
}

CComBSTR decodeStoredPassword(BSTR text) {
    const std::string bytes = toUtf8(viewOf(text));
    if (!kLog.assertThat(text && toUtf16(bytes) == viewOf(text), "0")) return CComBSTR(u"");
    try {
        // The password ends at its first NUL.
        return CComBSTR(fromLittleEndian(unscramblePassword(bytes)).c_str());
    } catch (const _com_error& error) {
        if (error.Error() != kBadPasswordKey) throw;
        kLog.error(error.text());
        return CComBSTR(u"");
    }
}

}  // namespace hxlov
