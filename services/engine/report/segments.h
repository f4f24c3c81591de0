// Which level each segment of a group path belongs to.
//
// A segment names a level only by its field's name, without regard to case. Where levels share a name, its segments
// go to those above the wanted level, in order and at least one to each. A level's segments lie side by side, and the
// path's last segment is alone on its level. If that leaves no way to place them, or several, nothing is guessed.

#pragma once

#include <span>
#include <string>
#include <vector>

namespace hxlov::engine {

/// For each level, the texts of its values; they point into `segments`. Throws E_INVALIDARG.
std::vector<std::vector<std::u16string_view>> placeSegments(std::span<const std::u16string> segments,
                                                            std::span<const std::u16string> levelNames,
                                                            std::size_t wantedLevel);

}  // namespace hxlov::engine
