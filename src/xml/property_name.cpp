#include "xml/property_name.h"

#include "win32/text.h"
#include "xml/token_iterator.h"

namespace hxlov {
namespace {

/// Whether `levels` is `path`, or its first levels.
bool leadsTo(std::u16string_view levels, std::u16string_view path) noexcept {
    return path.starts_with(levels) && (path.size() == levels.size() || path[levels.size()] == u'/');
}

bool hasLevels(std::u16string_view name) noexcept { return name.find(u'/') != name.npos; }

}  // namespace

bool PropertyName::matches(std::u16string_view path) const noexcept {
    if (path.empty()) return false;
    if (leadsTo(path, whole) || path == keyPath || path == valuePath) return true;
    return !whole.empty() && leadsTo(whole, path) && !hasLevels(whole);
}

PropertyName SplitPropertyPath(std::u16string_view name) {
    PropertyName split;
    split.whole = name;
    if (hasLevels(name)) {
        auto levels = textTokens(name, u"/");
        levels.resize(2);
        split.wrapper = levels[0];
        split.item = levels[1];
    } else {
        split.item = name;
    }
    return split;
}

PropertyName SplitMapPropertyPath(std::u16string_view name) {
    PropertyName split;
    split.whole = name;
    auto levels = textTokens(name, u"/");
    if (levels.size() < 2) return split;
    if (levels.size() == 2) levels.emplace(levels.begin());
    split.wrapper = levels[0];
    split.item = levels[1];

    auto pair = textTokens(levels[2], u"[],");
    pair.resize(2);
    split.key = pair[0];
    split.value = pair[1];

    const auto itemPath = split.wrapper.empty() ? split.item : concat(split.wrapper, u"/", split.item);
    split.keyPath = concat(itemPath, u"/", split.key);
    split.valuePath = concat(itemPath, u"/", split.value);
    return split;
}

}  // namespace hxlov
