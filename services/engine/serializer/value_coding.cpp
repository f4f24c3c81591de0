/*
 * Writes the value in a VARIANT as text and reads it back. Strings go to the text coding, while
 * other types go through forEachField, which hands a visitor the numbers that make up the value.
 * Writer and reader share that one walk, so both meet the same fields in the same order. A type
 * that the walk does not list has no fields: nothing is written for it, and only empty content
 * reads back.
 */
#include "serializer/value_coding.h"

#include <bit>
#include <cmath>

#include "serializer/text_coding.h"

namespace hxlov::engine {
namespace {

/// Between the fields of a DECIMAL.
constexpr char kFieldSeparator = ' ';
/// Followed by the bits, which "nan" alone would lose.
constexpr std::string_view kNotANumber = "nan:";

template <std::floating_point T>
using BitsOf = std::conditional_t<sizeof(T) == sizeof(std::uint32_t), std::uint32_t, std::uint64_t>;

/// Calls `visit` with each number that the value is made of.
void forEachField(auto& value, const auto& visit) {
    switch (value.vt) {
        case VT_I1: return visit(value.cVal);
        case VT_UI1: return visit(value.bVal);
        case VT_I2: return visit(value.iVal);
        case VT_UI2: return visit(value.uiVal);
        case VT_I4: return visit(value.lVal);
        case VT_UI4: return visit(value.ulVal);
        case VT_INT: return visit(value.intVal);
        case VT_UINT: return visit(value.uintVal);
        case VT_I8: return visit(value.llVal);
        case VT_UI8: return visit(value.ullVal);
        case VT_R4: return visit(value.fltVal);
        case VT_R8: return visit(value.dblVal);
        case VT_CY: return visit(value.cyVal.int64);
        case VT_DATE: return visit(value.date);
        case VT_BOOL: return visit(value.boolVal);
        case VT_ERROR: return visit(value.scode);
        case VT_DECIMAL:
            // This order is the stored form: 1.5, which is 15 with a scale of 1, becomes "0 1 0 0
            // 15". Another order would misread content that is already written.
            visit(value.decVal.sign);
            visit(value.decVal.scale);
            visit(value.decVal.Hi32);
            visit(value.decVal.Mid32);
            return visit(value.decVal.Lo32);
        default: return;
    }
}

template <class T>
void appendField(std::string& out, T number) {
    if constexpr (std::floating_point<T>) {
        // The bits go out as a decimal integer: a float with the bits 0x7FC00000 becomes
        // "nan:2143289344".
        if (std::isnan(number)) return appendNumber(out.append(kNotANumber), std::bit_cast<BitsOf<T>>(number));
    }
    appendNumber(out, number);
}

template <class T>
bool parseField(std::string_view text, T& number) noexcept {
    if constexpr (std::floating_point<T>) {
        // A prefix without valid bits falls through to parseNumber, which refuses it because the
        // colon is left over.
        if (BitsOf<T> bits = 0; text.starts_with(kNotANumber) && parseNumber(text.substr(kNotANumber.size()), bits)) {
            number = std::bit_cast<T>(bits);
            return true;
        }
    }
    return parseNumber(text, number);
}

}  // namespace

void appendEncodedValue(std::string& out, const VARIANT& value) {
    if (value.vt == VT_BSTR) return appendEncodedText(out, viewOf(value.bstrVal));

    // `out` may already hold other text, so a separator is due only once this value has added
    // something.
    const std::size_t start = out.size();
    forEachField(value, [&](auto field) {
        if (out.size() > start) out += kFieldSeparator;
        appendField(out, field);
    });
}

std::optional<CComVariant> decodeValue(std::string_view content, VARTYPE type) {
    if (type == VT_BSTR) {
        auto text = decodeText(content);
        return text ? std::optional(CComVariant(std::move(*text))) : std::nullopt;
    }

    CComVariant value(static_cast<VARENUM>(type));
    bool parsed = true;
    forEachField(value, [&](auto& field) {
        // The last field has no separator and takes the rest. A missing field gives an empty text,
        // which parseNumber refuses.
        const auto text = content.substr(0, content.find(kFieldSeparator));
        parsed = parsed && parseField(text, field);
        content.remove_prefix(std::min(text.size() + 1, content.size()));
    });
    // Content left over means too many fields: "5 6" as a VT_I4 leaves "6".
    if (!parsed || !content.empty() || (type == VT_DECIMAL && !isValid(value.decVal))) return std::nullopt;
    return value;
}

}  // namespace hxlov::engine
