#include "javaserver/setting_text.h"

#include "tavlib/environment.h"
#include "tavlib/files.h"
#include "tavlib/paths.h"
#include "win32/text.h"

namespace hxlov {
namespace {

using namespace Tavlib301;

// More than any setting needs, unless one of its variables refers to itself.
constexpr int kMaxExpansions = 1000;
constexpr std::size_t kMaxExpandedLength = 16 * kMaxSettingLength;

std::u16string replaceAll(std::u16string_view text, std::u16string_view reference, std::u16string_view value) {
    std::u16string result;
    for (auto at = text.find(reference); at != text.npos; at = text.find(reference)) {
        result.append(text.substr(0, at)).append(value);
        text.remove_prefix(at + reference.size());
        if (result.size() > kMaxExpandedLength) return result;
    }
    return result.append(text);
}

/// Expands the first reference that has a value, wherever it occurs. False when there is none.
bool expandOne(std::u16string& text, std::u16string_view open, std::u16string_view close) {
    for (auto start = text.find(open); start != text.npos;) {
        const auto end = text.find(close, start + open.size());
        if (end == text.npos) break;

        const std::u16string name = text.substr(start + open.size(), end - start - open.size());
        if (const auto value = SEnv::GetEnv(name); !value.empty()) {
            text = replaceAll(text, concat(open, name, close), value);
            return true;
        }
        start = text.find(open, end);
    }
    return false;
}

}  // namespace

std::u16string expandReferences(std::u16string text, std::u16string_view open, std::u16string_view close,
                                std::size_t size) {
    if (open.empty() || close.empty() || size == 0) return text;
    for (int round = 0; round < kMaxExpansions && text.size() <= kMaxExpandedLength; ++round) {
        if (!expandOne(text, open, close)) break;
    }
    return text.substr(0, size);
}

std::u16string cleanPathList(std::u16string list, char16_t separator, std::size_t size) {
    if (size == 0) return list;
    std::erase(list, u'"');

    std::u16string cleaned;
    for (SStrTok items(list, {&separator, 1}); items.HasMore();) {
        SWCharString item = items.Next();
        if (item.trim().empty()) continue;
        StripSlashOffDirEnd(item);
        if (!cleaned.empty()) cleaned += separator;
        cleaned += item.findFirst(u' ') ? concat(u"\"", item, u"\"") : std::u16string(item);
    }
    return cleaned.substr(0, size);
}

std::u16string findExecutableOnPath(std::u16string_view name) {
    for (SStrTok directories(SEnv::GetEnv(u"PATH"), u";"); directories.HasMore();) {
        std::u16string path = directories.Next();
        AppendSlashToDir(path);
        path += name;
        if (SFileSys::isFile(path) && SFileSys::HasOwnerExePermission(path)) return path;
    }
    return {};
}

}  // namespace hxlov
