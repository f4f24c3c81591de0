// Reads a UTF-8 document from outside as a series of events. A document type declaration is refused, so there
// are no entities to load or to expand. Nothing recurses, however deep the elements go.

#pragma once

#include <optional>
#include <string_view>

#include "com/stream.h"

namespace hxlov::engine {

class XmlAttributes {
public:
    /// Names and values in turn, up to a null pointer.
    explicit XmlAttributes(const char* const* pairs) noexcept : m_pairs(pairs) {}

    std::optional<std::string_view> find(std::string_view name) const noexcept {
        for (auto* pair = m_pairs; *pair; pair += 2) {
            if (**pair == name.front() && *pair == name) return pair[1];
        }
        return std::nullopt;
    }

private:
    const char* const* m_pairs;
};

/// Texts are valid during the call. Whatever an event throws ends the reading.
class XmlEvents {
public:
    virtual void startElement(std::string_view name, const XmlAttributes& attributes) = 0;
    /// Content may come in several pieces, each of whole characters.
    virtual void characters(std::string_view text) = 0;
    virtual void endElement() = 0;

protected:
    ~XmlEvents() = default;
};

/// Reads the whole stream, from its first byte. A _com_error from an event keeps its code, and a malformed document
/// is E_FAIL; the description of either says what went wrong and where.
void parseXml(IStream& stream, XmlEvents& events);

}  // namespace hxlov::engine
