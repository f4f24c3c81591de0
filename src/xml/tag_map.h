// The texts that stand for the values of an enumeration, or for a set of flags:
//
//     static const XmlTagMap styles{{1, u"Bold"}, {2, u"Italic"}};      // 3 is "Bold, Italic"
//
// The map keeps the pointers that it is given, so the tags must outlive it. Once filled, any thread may read it.

#pragma once

#include <initializer_list>
#include <map>
#include <optional>

#include "com/bstr.h"

namespace hxlov {

class XmlTagMap {
public:
    XmlTagMap() = default;
    XmlTagMap(std::initializer_list<std::pair<LONG, LPCWSTR>> tags);
    virtual ~XmlTagMap() = default;

    /// Replaces an earlier tag of the same value.
    void AddTag(LONG value, LPCWSTR tag);
    /// The pair that stands in for values and tags that the map lacks. A null tag means that there is none.
    void SetDefault(LONG value, LPCWSTR tag) noexcept;

    /// The value of `tag`, else the default value, else `fallback`. Case matters.
    LONG TagToValue(LPCWSTR tag, LONG fallback) const noexcept;
    /// The tag of `value`, else the default tag, else null.
    CComBSTR ValueToTag(LONG value) const;

    /// The tags of the flags in ascending order, joined by ", "; without any, the default tag or null.
    /// Bits that no entry covers are dropped.
    CComBSTR FlagsToTags(ULONG flags) const;
    /// Unknown tags are ignored; without a known one, the default value or 0.
    ULONG TagsToFlags(LPCWSTR list) const;

private:
    std::optional<LONG> find(std::u16string_view tag) const noexcept;
    LONG defaultOr(LONG fallback) const noexcept { return m_defaultTag ? m_defaultValue : fallback; }

    std::map<LONG, LPCWSTR> m_tags;
    LPCWSTR m_defaultTag = nullptr;
    LONG m_defaultValue = 0;
};

}  // namespace hxlov
