// A query to the repository. The input also serves as a CUID, which must not be able to change its query.

#include "fuzz/target.h"
#include "repository/query.h"

namespace hxlov::fuzz {
namespace {

using namespace repository;

// Doubles each quote so that it cannot end the literal: a'b becomes 'a''b'.
std::u16string literal(std::u16string_view content) {
    std::u16string text = u"'";
    for (const WCHAR character : content) text.append(character == u'\'' ? 2 : 1, character);
    return text + u'\'';
}

std::u16string textOf(const ObjectsByCuid& query) {
    std::u16string list;
    // A literal has at least its two quotes, so the list is empty only before the first CUID. Even
    // two empty CUIDs get their comma: '',''.
    for (const std::u16string& cuid : query.cuids) list += concat(list.empty() ? u"" : u",", literal(cuid));
    return concat(u"SELECT TOP 1000000 STATIC FROM KQ_APPOBJECTS WHERE KP_CUID IN (", list, u")");
}

std::u16string textOf(const NewestInstance& query) {
    return concat(u"SELECT TOP 1 KP_FILES, KP_CUID, KP_SCHEDULE_STATUS FROM KQ_APPOBJECTS WHERE KP_PARENT_CUID = ",
                  literal(query.parentCuid), u" AND KP_INSTANCE_OBJECT = 1 ORDER BY KP_ENDTIME DESC");
}

// The type held by the variant picks the overload of textOf, so a new kind of query needs one of
// its own to compile.
void checkRoundTrip(const Query& query) {
    const std::u16string text = std::visit([](const auto& kind) { return textOf(kind); }, query);
    check(parseQuery(text) == query, "a query reads as it was written");
}

}  // namespace

bool tryInput(std::string_view input) {
    const std::u16string text = toUtf16(input);
    // Runs on any input, query or not. The pair also shows that a repeated CUID is kept and that
    // the comma between literals is read.
    checkRoundTrip(ObjectsByCuid{{text, text}});

    const auto query = parseQuery(text);
    if (query) checkRoundTrip(*query);
    return query.has_value();
}

}  // namespace hxlov::fuzz
