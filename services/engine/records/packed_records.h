// Records of equal length in one text, which is both how they are kept and how they travel.
//
//     2;ISpain;D2a;Ia\003bb;B;        two columns: ("Spain", 42) and ("a;b", NULL)
//
// The number of columns comes first, then each value: a letter for its VARTYPE ("A" is 0), its content and ";".
// A number's content is its bits in hexadecimal, so nothing is lost. In a text, "\" and four hexadecimal digits stand
// for ";", "\" and whatever XML could refuse or change. Any number of threads may read what nobody changes.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/variant.h"

namespace hxlov::engine {

class PackedRecords {
public:
    explicit PackedRecords(std::size_t width = 0);

    /// Throws E_INVALIDARG unless `text` is well-formed. Takes memory in proportion to its length.
    static PackedRecords parse(std::u16string_view text);

    const std::u16string& text() const noexcept { return m_text; }
    std::size_t width() const noexcept { return m_width; }
    std::size_t size() const noexcept { return m_width ? (m_starts.size() - 1) / m_width : 0; }

    CComVariant value(std::size_t record, std::size_t column) const;

    /// These add one value; `width` of them make a record. After a failure the object is good for nothing.
    /// An object or a reference is refused with DISP_E_BADVARTYPE.
    void addValue(const VARIANT& value);
    void addUtf8(std::string_view text);

    /// Adds `count` records of the same width, all or none.
    void addRecords(const PackedRecords& source, std::size_t first, std::size_t count);

private:
    /// Adds nothing, and gives false, unless the text is short and every byte stands for itself.
    bool addShortAscii(std::string_view text);
    void addUnit(char16_t unit);
    void endValue();

    std::size_t m_width;
    std::u16string m_text;
    std::vector<std::uint32_t> m_starts;  ///< Of each value in the text, and of the one to come.
};

}  // namespace hxlov::engine
