#include "win32/registry_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "win32/text.h"

namespace hxlov {
namespace {

constexpr std::size_t kMostLevels = 512;
constexpr std::size_t kEscapeDigits = 4;
constexpr std::u16string_view kDefaultName = u"@";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

auto named(std::u16string_view name) noexcept {
    return [name](const auto& item) { return equalsNoCase(item.name, name); };
}

/// Removes the first name from `path`; empty when none is left.
std::u16string_view takeName(std::u16string_view& path) noexcept {
    while (path.starts_with(u'\\')) path.remove_prefix(1);
    const std::u16string_view name = path.substr(0, path.find(u'\\'));
    path.remove_prefix(name.size());
    return name;
}

bool isControl(WCHAR character) noexcept { return character < u' '; }
bool isSurrogate(WCHAR character) noexcept { return character >= 0xD800 && character <= 0xDFFF; }

/// Whether `text` survives being written as part of a line.
bool fitsOnALine(std::u16string_view text) {
    return std::ranges::none_of(text, isControl) &&
           (std::ranges::none_of(text, isSurrogate) || toUtf16(toUtf8(text)) == text);
}

std::u16string quoted(std::u16string_view text) {
    std::u16string result = u"\"";
    for (const WCHAR character : text) {
        if (isControl(character) || isSurrogate(character)) {
            char escape[sizeof "\\uFFFF"];
            std::snprintf(escape, sizeof escape, "\\u%04X", unsigned{character});
            result += toUtf16(escape);
            continue;
        }
        if (character == u'"' || character == u'\\') result += u'\\';
        result += character;
    }
    return result + u'"';
}

std::u16string writtenText(std::u16string_view text) {
    const bool plain = trimmed(text) == text && !text.starts_with(u'"') && fitsOnALine(text);
    return plain ? std::u16string(text) : quoted(text);
}

std::u16string writtenName(std::u16string_view name) {
    if (name.empty()) return std::u16string(kDefaultName);
    return name.find_first_of(u"=@[#;") == name.npos ? writtenText(name) : quoted(name);
}

void formatKey(const RegistryNode& key, const std::u16string& path, std::u16string& text) {
    const bool implied = key.values.empty() && key.comment.empty() && (path.empty() || !key.children.empty());
    if (!implied) {
        text += concat(text.empty() ? u"" : u"\n", key.comment, u"[", path, u"]\n");
        for (const auto& value : key.values) {
            text += concat(value.comment, writtenName(value.name), value.text.empty() ? u" =" : u" = ",
                           writtenText(value.text), u"\n");
        }
    }
    for (const RegistryNode& child : key.children) {
        formatKey(child, path.empty() ? child.name : concat(path, u"\\", child.name), text);
    }
}

/// Removes an escape, after its backslash, from the start of `line`.
std::optional<WCHAR> takeEscape(std::u16string_view& line) {
    if (line.empty()) return std::nullopt;
    const WCHAR kind = line.front();
    line.remove_prefix(1);
    if (kind == u'\\' || kind == u'"') return kind;
    if (kind != u'u' || line.size() < kEscapeDigits) return std::nullopt;

    const std::string digits = toUtf8(line.substr(0, kEscapeDigits));
    line.remove_prefix(kEscapeDigits);
    std::uint16_t unit = 0;
    const char* const end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, unit, 16).ptr != end) return std::nullopt;
    return WCHAR{unit};
}

/// Removes a quoted text, and the blanks after it, from the start of `line`.
std::optional<std::u16string> takeQuoted(std::u16string_view& line) {
    std::u16string text;
    line.remove_prefix(1);
    while (!line.empty()) {
        std::optional<WCHAR> character = line.front();
        line.remove_prefix(1);
        if (character == u'"') {
            line = trimmed(line);
            return text;
        }
        if (character == u'\\') character = takeEscape(line);
        if (!character) break;
        text += *character;
    }
    return std::nullopt;
}

std::optional<std::u16string> takeValueName(std::u16string_view& line) {
    if (line.starts_with(u'"')) return takeQuoted(line);
    const std::u16string_view written = line.substr(0, line.find(u'='));
    line.remove_prefix(written.size());
    const std::u16string_view name = trimmed(written);
    if (name.empty()) return std::nullopt;
    return std::u16string(name == kDefaultName ? u"" : name);
}

/// Stores the value that `line` sets; null when the line is malformed.
RegistryNode::Value* parseValue(std::u16string_view line, RegistryNode& key) {
    const std::optional<std::u16string> name = takeValueName(line);
    if (!name || !line.starts_with(u'=')) return nullptr;
    line = trimmed(line.substr(1));
    std::optional<std::u16string> text =
        line.starts_with(u'"') ? takeQuoted(line) : std::u16string(std::exchange(line, {}));
    if (!text || !line.empty()) return nullptr;

    RegistryNode::Value& value = key.createValue(*name);
    value.text = std::move(*text);
    return &value;
}

}  // namespace

const RegistryNode* RegistryNode::findKey(std::u16string_view path) const noexcept {
    const RegistryNode* key = this;
    for (auto next = takeName(path); !next.empty(); next = takeName(path)) {
        const auto child = std::ranges::find_if(key->children, named(next));
        if (child == key->children.end()) return nullptr;
        key = &*child;
    }
    return key;
}

RegistryNode* RegistryNode::findKey(std::u16string_view path) noexcept {
    return const_cast<RegistryNode*>(std::as_const(*this).findKey(path));
}

RegistryNode* RegistryNode::createKey(std::u16string_view path) {
    if (!fitsOnALine(path)) return nullptr;
    RegistryNode* key = this;
    std::size_t levels = 0;
    for (auto next = takeName(path); !next.empty(); next = takeName(path)) {
        if (++levels > kMostLevels) return nullptr;
        RegistryNode* child = key->findKey(next);
        key = child ? child : &key->children.emplace_back(RegistryNode{std::u16string(next), {}, {}, {}});
    }
    return key;
}

void RegistryNode::deleteKey(std::u16string_view path) {
    while (path.ends_with(u'\\')) path.remove_suffix(1);
    const std::size_t lastName = path.rfind(u'\\') + 1;  // 0 when there is only one
    if (RegistryNode* parent = findKey(path.substr(0, lastName))) {
        std::erase_if(parent->children, named(path.substr(lastName)));
    }
}

const RegistryNode::Value* RegistryNode::findValue(std::u16string_view valueName) const noexcept {
    const auto value = std::ranges::find_if(values, named(valueName));
    return value == values.end() ? nullptr : &*value;
}

RegistryNode::Value& RegistryNode::createValue(std::u16string_view valueName) {
    const auto value = std::ranges::find_if(values, named(valueName));
    return value == values.end() ? values.emplace_back(Value{std::u16string(valueName), {}, {}}) : *value;
}

void RegistryNode::deleteValue(std::u16string_view valueName) { std::erase_if(values, named(valueName)); }

std::optional<RegistryFile> RegistryFile::parse(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const std::u16string wide = toUtf16(text);
    if (toUtf8(wide) != text) return std::nullopt;

    RegistryFile file;
    RegistryNode* key = nullptr;
    std::u16string comment;
    for (const std::u16string_view written : split(wide, u"\n")) {
        const std::u16string_view line = trimmed(written);
        if (line.empty()) continue;
        if (line.starts_with(u'#') || line.starts_with(u';')) {
            comment += concat(line, u"\n");
        } else if (line.starts_with(u'[')) {
            key = line.ends_with(u']') ? file.root.createKey(line.substr(1, line.size() - 2)) : nullptr;
            if (!key) return std::nullopt;
            key->comment += std::exchange(comment, {});
        } else {
            RegistryNode::Value* value = key ? parseValue(line, *key) : nullptr;
            if (!value) return std::nullopt;
            value->comment += std::exchange(comment, {});
        }
    }
    file.closingComment = std::move(comment);
    return file;
}

std::string RegistryFile::format() const {
    std::u16string text;
    formatKey(root, {}, text);
    return toUtf8(text + closingComment);
}

}  // namespace hxlov
