#include "xml/tag_map.h"

#include "diagnostics/log_source.h"
#include "win32/text.h"
#include "xml/token_iterator.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"xmlutil"};

}  // namespace

XmlTagMap::XmlTagMap(std::initializer_list<std::pair<LONG, LPCWSTR>> tags) {
    for (const auto& [value, tag] : tags) AddTag(value, tag);
}

void XmlTagMap::AddTag(LONG value, LPCWSTR tag) {
    kLog.assertThat(tag != nullptr, "pwszTag != NULL");
    m_tags[value] = tag;
}

void XmlTagMap::SetDefault(LONG value, LPCWSTR tag) noexcept {
    m_defaultValue = value;
    m_defaultTag = tag;
}

LONG XmlTagMap::TagToValue(LPCWSTR tag, LONG fallback) const noexcept {
    return (tag ? find(tag) : std::nullopt).value_or(defaultOr(fallback));
}

CComBSTR XmlTagMap::ValueToTag(LONG value) const {
    const auto found = m_tags.find(value);
    return CComBSTR(found != m_tags.end() ? found->second : m_defaultTag);
}

CComBSTR XmlTagMap::FlagsToTags(ULONG flags) const {
    std::u16string list;
    for (const auto& [value, tag] : m_tags) {
        const auto bits = static_cast<ULONG>(value);
        if (!tag || (flags & bits) != bits) continue;
        if (!list.empty()) list += u", ";
        list += tag;
        flags &= ~bits;
        if (flags == 0) break;
    }
    return list.empty() ? CComBSTR(m_defaultTag) : CComBSTR(list);
}

ULONG XmlTagMap::TagsToFlags(LPCWSTR list) const {
    std::optional<LONG> flags;
    for (const auto& token : textTokens(textOf(list), u",")) {
        if (const auto value = find(trimmed(token))) flags = flags.value_or(0) | *value;
    }
    return static_cast<ULONG>(flags.value_or(defaultOr(0)));
}

std::optional<LONG> XmlTagMap::find(std::u16string_view tag) const noexcept {
    for (const auto& [value, candidate] : m_tags) {
        if (candidate && candidate == tag) return value;
    }
    return std::nullopt;
}

}  // namespace hxlov
