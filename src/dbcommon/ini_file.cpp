/*
 * Reads an INI file into a list of sections, each with a list of entries, and answers lookups by
 * name or by index. Load hands each line to takeLine, which stores keys through the same SetValue
 * that callers use. Lookups by name find an index first and then read by index; kNotFound may be
 * passed along this chain and ends in the fallback. File order is kept, and searches run from the
 * front, so the first match wins.
 */
#include "dbcommon/ini_file.h"

#include <algorithm>
#include <limits>

#include "tavlib/files.h"
#include "tavlib/numbers.h"

namespace hxlov {
namespace {

template <class Character>
std::basic_string_view<Character> counted(const Character* text, int length) noexcept {
    // Null text, or a length below -1, counts as empty. Any other length but -1 is taken as given,
    // so zeros inside the text are kept.
    if (!text || length < -1) return {};
    return length == -1 ? text : std::basic_string_view(text, length);
}

}  // namespace

std::u16string IniFile::NormalizeName(std::u16string_view name) {
    std::u16string normal(name);
    Tavlib301::MakeLowerCase(normal);
    return normal;
}

template <class Item>
int IniFile::indexOf(const std::vector<Item>& items, std::u16string_view name) {
    const std::u16string wanted = NormalizeName(name);
    // Both sides are put into lower case for the comparison only, so the stored names keep their
    // spelling. The search is linear and converts each name it passes.
    const auto item = std::ranges::find(items, wanted, [](const Item& each) { return NormalizeName(each.name); });
    return item == items.end() ? kNotFound : static_cast<int>(item - items.begin());
}

bool IniFile::Load() try {
    Tavlib301::SFile file;
    file.open(m_fileName);
    // The current section starts out empty for each Load, so keys at the top of a second file do
    // not continue the last section of the first.
    for (std::u16string section; !file.eof();) takeLine(file.readLine(), section);
    return !m_sections.empty();
} catch (const Tavlib301::SFileException&) {
    // Lines taken before the failure stay in memory.
    return false;
}

void IniFile::takeLine(std::u16string_view line, std::u16string& currentSection) {
    // The earliest of these says what the line is; "#" and ";" make it a comment.
    const std::size_t mark = line.find_first_of(u"=[#;");
    // A line without any of the four marks is ignored.
    if (mark == line.npos) return;
    const std::u16string_view rest = line.substr(mark + 1);

    if (line[mark] == u'=') {
        const std::u16string_view key = trimmed(line.substr(0, mark));
        // The value runs to the end of the line, so "a = b ; c" stores "b ; c". In "a ; b = c" the
        // semicolon comes first, and the line is a comment.
        const std::u16string_view value = trimmed(rest);
        // A key with an empty value is not stored, and a value it got earlier remains.
        if (!key.empty() && !value.empty()) SetValue(currentSection, key, value, true);
    } else if (const std::size_t end = rest.rfind(u']'); line[mark] == u'[' && end != rest.npos) {
        // The last bracket closes the name: "[a]b]" names the section "a]b". A header with no
        // closing bracket is ignored, so the keys below it go to the section before.
        currentSection = trimmed(rest.substr(0, end));
        // "[ ]" adds no section, but the keys after it go to the one with the empty name.
        if (!currentSection.empty()) AddSection(currentSection);
    }
}

const IniFile::Section* IniFile::sectionAt(int index) const noexcept {
    return index >= 0 && index < std::ssize(m_sections) ? &m_sections[index] : nullptr;
}

int IniFile::FindSection(std::u16string_view name) const { return indexOf(m_sections, name); }

int IniFile::FindKey(int section, std::u16string_view key) const {
    const Section* found = sectionAt(section);
    return found ? indexOf(found->entries, key) : kNotFound;
}

// The index stays valid until Clear, since sections are only appended. A pointer from sectionAt
// does not, because appending can move the sections.
int IniFile::AddSection(std::u16string_view name) {
    m_sections.push_back({std::u16string(name), {}});
    return static_cast<int>(m_sections.size()) - 1;
}

bool IniFile::SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value, bool create) {
    int sectionIndex = FindSection(section);
    // With the section missing, sectionIndex is kNotFound, and FindKey answers kNotFound for that
    // as well.
    const int keyIndex = FindKey(sectionIndex, key);
    if (keyIndex != kNotFound) {
        // A repeated key takes the latest value but keeps its first position and spelling.
        m_sections[sectionIndex].entries[keyIndex].value = value;
        return true;
    }
    if (!create) return false;
    if (sectionIndex == kNotFound) sectionIndex = AddSection(section);
    m_sections[sectionIndex].entries.push_back({std::u16string(key), std::u16string(value)});
    return true;
}

std::u16string IniFile::GetSectionName(int section) const {
    const Section* found = sectionAt(section);
    return found ? found->name : std::u16string();
}

int IniFile::GetKeyCount(int section) const noexcept {
    const Section* found = sectionAt(section);
    return found ? static_cast<int>(found->entries.size()) : 0;
}

std::u16string IniFile::GetValueAt(int section, int key, std::u16string_view fallback) const {
    // GetKeyCount is 0 for an invalid section, so this one condition guards both subscripts.
    return key >= 0 && key < GetKeyCount(section) ? m_sections[section].entries[key].value : std::u16string(fallback);
}

std::u16string IniFile::GetString(std::u16string_view section, std::u16string_view key,
                                  std::u16string_view fallback) const {
    const int index = FindSection(section);
    return GetValueAt(index, FindKey(index, key), fallback);
}

int IniFile::GetInt(std::u16string_view section, std::u16string_view key, int fallback) const {
    constexpr LONG kMaximum = std::numeric_limits<LONG>::max();
    LONG number = 0;
    const bool valid =
        Tavlib301::StringConvToInteger(GetString(section, key, {}), number, 0, kMaximum, kMaximum / 10, 10, true);
    return valid ? number : fallback;
}

double IniFile::GetReal(std::u16string_view section, std::u16string_view key, double fallback) const {
    double number = 0;
    return Tavlib301::NeutralStringToReal(GetString(section, key, {}), number, 0) ? number : fallback;
}

bool IniFile::GetBool(std::u16string_view section, std::u16string_view key, bool fallback) const {
    // The fallback becomes text so that it passes the same comparison as a stored value. "TRUE" is
    // true, but "1" and "yes" are false even when the fallback is true.
    return NormalizeName(GetString(section, key, fallback ? u"true" : u"false")) == u"true";
}

// A null text gives an empty string, by way of counted.
std::string WideToAnsi(LPCWSTR text, int length) { return toUtf8(counted(text, length)); }

std::u16string AnsiToWide(const char* text, int length) { return toUtf16(counted(text, length)); }

}  // namespace hxlov
