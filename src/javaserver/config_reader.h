// Finds and parses HXConfig.xml, and answers look-ups by name. It knows nothing of their meaning.
//
// The reader owns every node that it hands out, and is for one thread at a time.

#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMLSParser;
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace hxlov {

/// The environment variable that holds the configuration file's full path.
inline constexpr std::u16string_view kConfigVariable = u"HXConfig11";

/// Where the file lies otherwise: "java" in the machine's common files. Empty when the registry names none.
std::u16string commonJavaDirectory();

class ConfigReader {
public:
    using Node = const xercesc::DOMNode*;

    /// With an empty path, `Load` finds the file.
    explicit ConfigReader(std::u16string path = {}) : m_path(std::move(path)) {}

    /// Whether the file was parsed without error. Nothing that it refers to is loaded, and an entity that could
    /// expand without bound is an error.
    bool Load();
    void SetError(bool error) noexcept { m_error = error; }

    /// Null unless `Load` succeeded.
    const xercesc::DOMDocument* document() const noexcept { return m_document; }

    /// The first node in document order, `start` included, that has this name in any case.
    /// A null `start` is the document element.
    Node FindElement(Node start, std::u16string_view name) const;

    /// The texts of the named element's children, by the value of their attribute. Of equal keys the first holds.
    std::map<std::u16string, std::u16string> ReadMap(std::u16string_view elementName,
                                                     const std::u16string& attributeName) const;

    /// The trimmed value of the node's first child. These three take a null node too.
    static std::u16string GetText(Node node);
    static Node FirstChildElement(Node node);
    static Node NextSiblingElement(Node node);

private:
    struct ReleaseBuilder {
        void operator()(xercesc::DOMLSParser* builder) const noexcept;
    };

    void parse(std::string_view content);

    std::u16string m_path;
    std::unique_ptr<xercesc::DOMLSParser, ReleaseBuilder> m_builder;
    const xercesc::DOMDocument* m_document = nullptr;
    bool m_error = false;
};

}  // namespace hxlov
