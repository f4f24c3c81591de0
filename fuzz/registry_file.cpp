// A registry file, which people edit and every change rewrites.

#include "win32/registry_file.h"

#include <algorithm>

#include "fuzz/target.h"

namespace hxlov::fuzz {
namespace {

bool sameValue(const RegistryNode::Value& left, const RegistryNode::Value& right) {
    return left.name == right.name && left.text == right.text && left.comment == right.comment;
}

// Values and children are paired by position, so a changed order or count makes two keys differ,
// at whatever depth.
bool sameKey(const RegistryNode& left, const RegistryNode& right) {
    return left.name == right.name && left.comment == right.comment &&
           std::ranges::equal(left.values, right.values, sameValue) &&
           std::ranges::equal(left.children, right.children, sameKey);
}

}  // namespace

bool tryInput(std::string_view input) {
    const auto file = RegistryFile::parse(input);
    if (!file) return false;

    // The trees are compared, not the texts, since formatting may change how the input was laid
    // out.
    const auto again = RegistryFile::parse(file->format());
    // This has to come before the comparison, which reads through the optional; check does not
    // return when it fails.
    check(again.has_value(), "a rewritten file can be read");
    check(sameKey(again->root, file->root) && again->closingComment == file->closingComment,
          "rewriting a file loses nothing");
    return true;
}

}  // namespace hxlov::fuzz
