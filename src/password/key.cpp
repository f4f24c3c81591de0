#include "password/key.h"

#include <algorithm>
#include <charconv>

#include "diagnostics/report_error.h"
#include "tavlib/numbers.h"
#include "win32/registry.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr int kFirstShiftedScheme = 600;

// Stored passwords depend on every number here. The entries are 1 to 127: each changes its byte, and ASCII stays
// ASCII, which the raw form needs in order to be text.
constexpr PasswordKey kShippedKey{
    .PasswordMaskTable = {0x26, 0x6E, 0x10, 0x3B, 0x67, 0x34, 0x29, 0x75, 0x68, 0x10, 0x1F, 0x72, 0x22, 0x03, 0x16,
                          0x59, 0x2D, 0x36, 0x6B, 0x31, 0x7F, 0x0E, 0x08, 0x4F, 0x7A, 0x11, 0x42, 0x0F, 0x72, 0x14,
                          0x5D, 0x7B, 0x73, 0x6F, 0x50, 0x19, 0x71, 0x13, 0x49, 0x50, 0x12, 0x03, 0x4E, 0x77, 0x56,
                          0x6E, 0x60, 0x1E, 0x18, 0x7E, 0x6F, 0x22, 0x6C, 0x0A, 0x49, 0x27, 0x65, 0x0F, 0x09, 0x4D,
                          0x3B, 0x41, 0x17, 0x66, 0x66, 0x3B, 0x3F, 0x0A, 0x56, 0x2B, 0x77, 0x27, 0x3D, 0x39, 0x29,
                          0x29, 0x72, 0x67, 0x73, 0x0B, 0x13, 0x68, 0x0B, 0x55, 0x5A, 0x07, 0x35, 0x6C, 0x68, 0x1E,
                          0x5B, 0x0C, 0x18, 0x40, 0x6C, 0x3B, 0x0C, 0x2C, 0x77, 0x6F, 0x1B, 0x7D, 0x4B, 0x5C, 0x19,
                          0x5C, 0x7D, 0x42, 0x1B, 0x26, 0x1E, 0x0B, 0x5D, 0x7B, 0x51, 0x68, 0x5E, 0x66, 0x38, 0x09,
                          0x2B, 0x3A, 0x43, 0x12, 0x7D, 0x2B, 0x4D, 0x3B},
    .period = 23,
    .multiplier = 29,
    .addend = 11,
    .shift = 53};

[[noreturn]] void refuse(std::u16string_view problem) {
    throwReported(kBadPasswordKey, kPasswordFunction,
                  concat(u"The password key in ", kPasswordKeyPath, u" ", problem, u"."));
}

std::u16string_view settingIn(const std::vector<RegistryValue>& values, std::u16string_view name) {
    const auto found = std::ranges::find_if(values, [&](const auto& value) { return equalsNoCase(value.name, name); });
    if (found == values.end()) refuse(concat(u"lacks the value ", name));
    return trimmed(found->text);
}

LONG numberIn(const std::vector<RegistryValue>& values, std::u16string_view name) {
    LONG number = 0;
    if (!Tavlib301::NeutralString::ToNumber(settingIn(values, name), number)) {
        refuse(concat(u"needs a whole number as ", name));
    }
    return number;
}

std::array<BYTE, 128> tableIn(const std::vector<RegistryValue>& values) {
    const std::string digits = toUtf8(settingIn(values, u"PasswordMaskTable"));
    std::array<BYTE, 128> table{};
    if (digits.size() != 2 * table.size() || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        refuse(u"needs 256 hexadecimal digits as PasswordMaskTable");
    }
    for (std::size_t i = 0; i < table.size(); ++i) std::from_chars(&digits[2 * i], &digits[2 * i + 2], table[i], 16);
    return table;
}

}  // namespace

PasswordKey PasswordKey::current() {
    std::vector<RegistryValue> values;
    const LSTATUS status = readRegistryValues(HKEY_LOCAL_MACHINE, kPasswordKeyPath, values);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) refuse(u"cannot be read");
    if (values.empty()) return kShippedKey;

    const PasswordKey key{tableIn(values), numberIn(values, u"P"), numberIn(values, u"M"), numberIn(values, u"C"),
                          numberIn(values, u"D")};
    if (key.period < 1) refuse(u"needs a P of at least 1");
    return key;
}

// The arithmetic is unsigned, so a negative constant wraps round at a multiple of the table's size.
BYTE PasswordKey::maskAt(int scheme, std::size_t position) const noexcept {
    return maskByte(scheme, (position + 1) % period + position / period * multiplier + addend);
}

BYTE PasswordKey::maskByte(int scheme, std::size_t index) const noexcept {
    if (scheme >= kFirstShiftedScheme) index += shift;
    return PasswordMaskTable[index % PasswordMaskTable.size()];
}

}  // namespace hxlov
