// A file of [sections] and key = value lines, held in memory. For one thread at a time.
//
// Names match without regard to case. A section's name may repeat, and the first of that name is the
// one that is found and filled. Keys before any header are in the section with the empty name.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

namespace hxlov {

class IniFile {
public:
    static constexpr int kNotFound = -1;

    explicit IniFile(std::u16string_view fileName) : m_fileName(fileName) {}
    virtual ~IniFile() = default;

    void SetFileName(std::u16string_view fileName) { m_fileName = fileName; }

    /// Adds the file's content to what is there. False when it cannot be read, or there is no section.
    bool Load();
    void Clear() noexcept { m_sections.clear(); }

    int FindSection(std::u16string_view name) const;
    int FindKey(int section, std::u16string_view key) const;

    /// Appends a section, even if there is one of that name, and gives its index.
    int AddSection(std::u16string_view name);
    /// Without `create`, false when the section or the key is missing.
    bool SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value, bool create);

    std::u16string GetSectionName(int section) const;
    int GetKeyCount(int section) const noexcept;
    int GetKeyCount(std::u16string_view section) const { return GetKeyCount(FindSection(section)); }
    std::u16string GetValueAt(int section, int key, std::u16string_view fallback) const;

    std::u16string GetString(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) const;
    /// These two give `fallback` also for a text that is no number.
    int GetInt(std::u16string_view section, std::u16string_view key, int fallback) const;
    double GetReal(std::u16string_view section, std::u16string_view key, double fallback) const;
    /// Any value but "true" is false.
    bool GetBool(std::u16string_view section, std::u16string_view key, bool fallback) const;

private:
    struct Entry {
        std::u16string name;
        std::u16string value;
    };
    struct Section {
        std::u16string name;
        std::vector<Entry> entries;
    };

    static std::u16string NormalizeName(std::u16string_view name);
    template <class Item>
    static int indexOf(const std::vector<Item>& items, std::u16string_view name);

    const Section* sectionAt(int index) const noexcept;
    void takeLine(std::u16string_view line, std::u16string& currentSection);

    std::u16string m_fileName;
    std::vector<Section> m_sections;
};

/// To and from the ANSI code page. A length of -1 means up to the terminating zero.
std::string WideToAnsi(LPCWSTR text, int length);
std::u16string AnsiToWide(const char* text, int length);

}  // namespace hxlov
