// An INI file. Its values are also read as each type.

#include "dbcommon/ini_file.h"

#include <cmath>

#include "fuzz/target.h"

namespace hxlov::fuzz {
namespace {

void checkValue(const std::u16string& value) {
    check(!value.empty() && trimmed(value) == value, "a value is trimmed, and not empty");
    check(value.find(u'\n') == value.npos, "a value is one line");

    IniFile file({});
    file.SetValue(u"section", u"key", value, true);
    // The names differ in case from those just set, so a lookup that minded case would give only
    // the defaults.
    const int whole = file.GetInt(u"Section", u"Key", 0);
    const double real = file.GetReal(u"Section", u"Key", whole);
    check(std::isfinite(real), "a number is finite");
    // Zero is let through because it is also the default: a text such as 0.5 may give no whole
    // number and still be a real one.
    check(whole == 0 || real == whole, "a whole number is the same as a real one");
}

}  // namespace

bool tryInput(std::string_view input) {
    IniFile file(toUtf16(asFile(input).native()));
    if (!file.Load()) return false;

    // The new section comes last, so its index is the number of sections before it, and the loop
    // leaves it out.
    const int sectionCount = file.AddSection(u"end");
    for (int section = 0; section < sectionCount; ++section) {
        const int first = file.FindSection(file.GetSectionName(section));
        // With sections a, b, a, the name of the third finds index 0, and the third must then have
        // no keys.
        check(first != IniFile::kNotFound && first <= section, "a section is found by its name");
        check(first == section || file.GetKeyCount(section) == 0, "only the first section of a name is filled");
        for (int key = 0; key < file.GetKeyCount(section); ++key) checkValue(file.GetValueAt(section, key, {}));
    }
    return true;
}

}  // namespace hxlov::fuzz
