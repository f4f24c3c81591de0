/*
 * Checks how engine::placeSegments hands the segments of a path, such as A[1], to the levels of a
 * list, with no database involved. Each case is plain text: words cuts the levels and the path at
 * spaces, and placed folds the answer or the refusal into one string to compare. The last test
 * pins the wording of an error.
 */
#include "report/segments.h"

#include "test_report.h"

namespace hxlov::test {
namespace {

std::vector<std::u16string> words(std::u16string_view text) {
    const auto pieces = split(text, u" ");
    return {pieces.begin(), pieces.end()};
}

/// The values of each level, as "a,b|c|".
std::string placed(LPCWSTR levels, std::size_t wanted, LPCWSTR path) {
    try {
        const auto segments = words(path);
        std::u16string text;
        for (const auto& values : engine::placeSegments(segments, words(levels), wanted)) {
            // The last value is known by its address, since an equal value may stand earlier in
            // the same level.
            for (const auto& value : values) text += concat(value, &value == &values.back() ? u"" : u",");
            text += u'|';
        }
        // Drops the bar after the last level. "1,2|3|" thus means three levels, the third without
        // a value.
        text.pop_back();
        return toUtf8(text);
    } catch (const _com_error& error) {
        // No case expects "?", so another error fails the comparison.
        return error.Error() == E_INVALIDARG ? "refused" : "?";
    }
}

TEST(Segments, GoToTheirLevelsOrAreRefused) {
    // Where levels share a name, order decides: in "n n n" with 2, the values 1 and 2 go to the
    // first level, 3 to the second and none to the third. Brackets inside a value are kept, as in
    // B[[x]/]], which gives [x]/].
    const std::tuple<LPCWSTR, std::size_t, LPCWSTR, const char*> cases[] = {
        {u"A B C", 2, u"A[1] A[2] B[3]", "1,2|3|"},
        {u"A B C", 2, u"b[3] a[1]", "1|3|"},
        {u"A B C", 2, u"B[[x]/]]", "|[x]/]|"},
        {u"A B C", 0, u"A[1] C[2]", "1||2"},
        {u"A[0] B", 1, u"A[0][1]", "1|"},
        {u"A A[0] B", 2, u"A[0][1]", "refused"},
        {u"A B", 1, u"[1]", "refused"},
        {u"A B", 1, u"A[1", "refused"},
        {u"A B", 1, u"AB[1]", "refused"},
        // Levels that share a name.
        {u"n n", 1, u"n[1] n[2]", "1,2|"},
        {u"n n n", 2, u"n[1] n[2] n[3]", "1,2|3|"},
        {u"n n n", 2, u"n[1]", "refused"},
        {u"n n B C", 3, u"B[1]", "||1|"},
        {u"n n B C", 3, u"n[1] n[2] B[3]", "1|2|3|"},
        {u"n n B C", 3, u"n[1] n[2] n[3] B[4]", "refused"},
        {u"n B n C D", 4, u"n[1] B[2] n[3] n[4] C[5]", "1|2|3,4|5|"},
        {u"n n n C", 3, u"n[1] n[2] n[3]", "1|2|3|"},
        {u"n n n C", 3, u"n[1] n[2] n[3] n[4]", "refused"},
    };
    for (const auto& [levels, wanted, path, expected] : cases) {
        EXPECT_EQ(placed(levels, wanted, path), expected) << toUtf8(levels) << ": " << toUtf8(path);
    }
}

TEST(Segments, OneWithoutAFieldIsSaidToComeFromANodeThatNamesNoLevel) {
    const std::vector<std::u16string> segments = {u"A[1]", u"[2]"};
    try {
        engine::placeSegments(segments, words(u"A B"), 1);
        // Without this, the test would pass unchecked when nothing is thrown.
        ADD_FAILURE() << "placed";
    } catch (const _com_error& error) {
        EXPECT_EQ(toUtf8(error.Description()),
                  "The segment \"[2]\" names no level of the list: a node of the context "
                  "names no level. The list's levels show the fields \"A\", \"B\".");
    }
}

}  // namespace
}  // namespace hxlov::test
