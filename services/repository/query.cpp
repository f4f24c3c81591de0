#include "repository/query.h"

#include <algorithm>

#include "win32/text.h"

namespace hxlov::repository {
namespace {

bool isWordCharacter(WCHAR c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

/// Takes a word, or else one character, off the front of `text`. Empty at its end.
std::u16string_view takeSymbol(std::u16string_view& text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    const std::size_t wordLength = std::ranges::find_if_not(text, isWordCharacter) - text.begin();
    const std::u16string_view symbol = text.substr(0, std::max<std::size_t>(wordLength, 1));
    text.remove_prefix(symbol.size());
    return symbol;
}

/// Reads a query from left to right.
class Reader {
public:
    explicit Reader(std::u16string_view text) : m_rest(text) {}

    /// Passes over the symbols of `phrase` when they come next; otherwise stays.
    bool accept(std::u16string_view phrase) {
        std::u16string_view rest = m_rest;
        while (!phrase.empty()) {
            if (!equalsNoCase(takeSymbol(phrase), takeSymbol(rest))) return false;
        }
        m_rest = rest;
        return true;
    }

    /// Appends the content of the quoted text that comes next.
    bool acceptLiteral(std::u16string& content) {
        if (!accept(u"'")) return false;
        while (true) {
            const std::size_t quote = m_rest.find(u'\'');
            if (quote == m_rest.npos) return false;
            const bool doubled = m_rest.substr(quote).starts_with(u"''");
            content += m_rest.substr(0, doubled ? quote + 1 : quote);
            m_rest.remove_prefix(doubled ? quote + 2 : quote + 1);
            if (!doubled) return true;
        }
    }

    bool atEnd() const { return trimmed(m_rest).empty(); }

private:
    std::u16string_view m_rest;
};

std::optional<Query> readQuery(Reader& reader) {
    constexpr std::size_t kTop = 1'000'000;

    if (reader.accept(u"SELECT STATIC FROM KQ_APPOBJECTS WHERE KP_CUID =")) {
        ObjectsByCuid query;
        if (reader.acceptLiteral(query.cuids.emplace_back())) return query;
    } else if (reader.accept(u"SELECT TOP 1000000 STATIC FROM KQ_APPOBJECTS WHERE KP_CUID IN (")) {
        ObjectsByCuid query;
        do {
            if (query.cuids.size() == kTop || !reader.acceptLiteral(query.cuids.emplace_back())) return std::nullopt;
        } while (reader.accept(u","));
        if (reader.accept(u")")) return query;
    } else if (reader.accept(u"SELECT TOP 1 KP_FILES, KP_CUID, KP_SCHEDULE_STATUS FROM KQ_APPOBJECTS "
                             u"WHERE KP_PARENT_CUID =")) {
        NewestInstance query;
        if (reader.acceptLiteral(query.parentCuid) &&
            reader.accept(u"AND KP_INSTANCE_OBJECT = 1 ORDER BY KP_ENDTIME DESC")) {
            return query;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Query> parseQuery(std::u16string_view text) {
    Reader reader(text);
    std::optional<Query> query = readQuery(reader);
    if (!reader.atEnd()) query.reset();
    return query;
}

}  // namespace hxlov::repository
