// The registry in memory, and the text that stores it:
//
//     # A comment stays with the line below it when the file is rewritten.
//     [Software\Vendor\Product]
//     @ = the key's default value
//     Folder = C:\no\doubling\needed
//     "odd = name" = "  kept blanks, and the escapes \\ \" \u000A"
//
// The text is UTF-8. Names match without regard to case, and the keys above a key are implied.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hxlov {

/// A key with everything below it, in the order in which it was written.
struct RegistryNode {
    struct Value {
        std::u16string name;
        std::u16string text;
        std::u16string comment;
    };

    /// A path's names are separated by backslashes. The empty path is this key.
    const RegistryNode* findKey(std::u16string_view path) const noexcept;
    RegistryNode* findKey(std::u16string_view path) noexcept;
    /// Null when the path is too deep or holds a character that a key's name cannot.
    RegistryNode* createKey(std::u16string_view path);
    void deleteKey(std::u16string_view path);

    const Value* findValue(std::u16string_view valueName) const noexcept;
    Value& createValue(std::u16string_view valueName);
    void deleteValue(std::u16string_view valueName);

    std::u16string name;
    std::u16string comment;
    std::vector<Value> values;
    std::vector<RegistryNode> children;
};

struct RegistryFile {
    /// Nothing when the text is damaged.
    static std::optional<RegistryFile> parse(std::string_view text);
    std::string format() const;

    RegistryNode root;
    std::u16string closingComment;
};

}  // namespace hxlov
