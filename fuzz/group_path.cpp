// A group path from its text to the filters of its levels. The first line of the input is the path; each further one
// names a level, and the last of those is the wanted one.

#include <algorithm>

#include "fuzz/target.h"
#include "objects/path_text.h"
#include "report/filter.h"
#include "report/segments.h"

namespace hxlov::fuzz {
namespace {

using namespace engine;

constexpr HxFieldValueTypeEnum kColumnTypes[] = {
    hxFieldValueTypeStringField,   hxFieldValueTypeInt32sField,  hxFieldValueTypeNumberField,
    hxFieldValueTypeDecimalField,  hxFieldValueTypeBooleanField, hxFieldValueTypeTimeField,
    hxFieldValueTypeDateTimeField,
};

// Writes segments back as path text, doubling each closing bracket inside a value. The segment
// Name[a]b] first becomes /Name[a]]b]] and, without its last character, /Name[a]]b].
std::u16string pathTextOf(const std::vector<CComBSTR>& segments) {
    std::u16string text;
    for (const CComBSTR& segment : segments) {
        const std::u16string_view whole = segment.view();
        // The value starts after the first opening bracket, so each segment is expected to have
        // one.
        const std::size_t valueStart = whole.find(u'[') + 1;
        text += concat(u"/", whole.substr(0, valueStart));
        for (const WCHAR character : whole.substr(valueStart)) text.append(character == u']' ? 2 : 1, character);
        text.pop_back();  // The closing bracket is not doubled.
    }
    return text;
}

// Tries the value against each column type in both storages. A refusal is fine, since a text such
// as "abc" is no number, but a filter that does come back must make sense.
void checkFilters(std::u16string_view value) {
    for (const HxFieldValueTypeEnum type : kColumnTypes) {
        for (const Storage storage : {Storage{}, Storage::Floating}) {
            const Column column{{}, u"column", {type, storage}};
            const auto filter = unlessRefused([&] { return segmentFilter(column, {&value, 1}); });
            if (!filter) continue;
            check(filter->ranges.size() == 1 && !filter->keepsNull, "a value selects one range");
            const auto& [lower, upper] = filter->ranges.front();
            // With both bounds present they must be in order, and a range that lacks either is
            // accepted only for "*".
            check(lower && upper ? lower->value <= upper->value : value == u"*", "only * is unbounded, and none empty");
        }
    }
}

/// Whether the segments fit the levels.
bool checkPlacement(std::vector<std::u16string> segments, const std::vector<std::u16string>& levels) {
    // The last level is the wanted one. The subtraction needs at least one level, which tryInput
    // ensures by asking for two lines.
    const auto values = unlessRefused([&] { return placeSegments(segments, levels, levels.size() - 1); });
    if (!values) return false;

    // Each segment can be matched only once, so if Country[AD] is given twice, two values are
    // needed to use both up.
    std::vector<bool> placed(segments.size());
    for (std::size_t level = 0; level < levels.size(); ++level) {
        for (const std::u16string_view value : values->at(level)) {
            // Rebuilds the segment from the level's name and the value, and compares without
            // regard to case, since the path may spell a name differently from the level.
            const std::u16string wanted = concat(levels[level], u"[", value, u"]");
            std::size_t at = 0;
            while (at < segments.size() && (placed[at] || !equalsNoCase(segments[at], wanted))) ++at;
            check(at < segments.size(), "a level has only values that were given for its name");
            placed[at] = true;
            checkFilters(value);
        }
    }
    // The loop shows that no value was invented, and this shows that none was lost.
    check(std::ranges::count(placed, false) == 0, "no segment is dropped");
    return true;
}

}  // namespace

bool tryInput(std::string_view input) {
    const std::u16string text = toUtf16(input);
    const auto lines = split(text, u"\n");
    if (lines.size() < 2) return false;

    const auto parsed = unlessRefused([&] { return parsePathText(lines.front()); });
    if (!parsed) return false;
    // The segments are compared and not the texts. This second parse stands outside unlessRefused,
    // so a refusal of the rewritten path is not passed over as bad input.
    check(parsePathText(pathTextOf(*parsed)) == *parsed, "a path reads as it was written");

    std::vector<std::u16string> segments;
    for (const CComBSTR& segment : *parsed) segments.emplace_back(segment.view());
    return checkPlacement(std::move(segments), {lines.begin() + 1, lines.end()});
}

}  // namespace hxlov::fuzz
