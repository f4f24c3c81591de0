#include "javaserver/config_reader.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/DOMLSParserImpl.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "tavlib/environment.h"
#include "tavlib/paths.h"
#include "tavlib/registry.h"
#include "win32/files.h"
#include "win32/text.h"
#include "xerces/startup.h"

namespace hxlov {
namespace {

using namespace xercesc;
using Node = ConfigReader::Node;

constexpr std::size_t kMaxFileBytes = 16 << 20;

class ConfigErrorHandler final : public DOMErrorHandler {
public:
    explicit ConfigErrorHandler(ConfigReader& reader) : m_reader(reader) {}

    bool handleError(const DOMError& error) override {
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING) return true;
        m_reader.SetError(true);
        return false;
    }

private:
    ConfigReader& m_reader;
};

/// Takes only entities that cannot make a file grow beyond kMaxFileBytes: general ones that refer to no other. Xerces's
/// own limit counts references, whatever their length, and none of those inside the document type.
class BoundedBuilder final : public DOMLSParserImpl {
public:
    explicit BoundedBuilder(std::size_t fileBytes) : m_mostReferences(fileBytes / kShortestReference.size() + 1) {}

private:
    static constexpr std::string_view kShortestReference = "&e;";

    void entityDecl(const DTDEntityDecl& entity, bool isParameter, bool isIgnored) override {
        const std::u16string_view value = textOf(entity.getValue());
        if (isParameter || value.find(u'&') != value.npos || value.size() > kMaxFileBytes / m_mostReferences) {
            getScanner()->emitError(XMLErrs::EntityExpansionLimitExceeded, entity.getName());
        }
        DOMLSParserImpl::entityDecl(entity, isParameter, isIgnored);
    }

    std::size_t m_mostReferences;
};

/// An empty directory stays empty.
std::u16string below(std::u16string directory, std::u16string_view name) {
    if (directory.empty()) return directory;
    Tavlib301::AppendSlashToDir(directory);
    return directory.append(name);
}

Node firstElementFrom(Node node) {
    while (node && node->getNodeType() != DOMNode::ELEMENT_NODE) node = node->getNextSibling();
    return node;
}

/// The node after `node` in document order, as long as it lies below `root`.
Node nextBelow(Node root, Node node) {
    if (const Node child = node->getFirstChild()) return child;
    for (; node != root; node = node->getParentNode()) {
        if (const Node sibling = node->getNextSibling()) return sibling;
    }
    return nullptr;
}

std::u16string trimmedValue(Node node) { return std::u16string(node ? trimmed(textOf(node->getNodeValue())) : u""); }

}  // namespace

std::u16string commonJavaDirectory() {
    const Tavlib301::Registry shared(u"Software\\Morvane\\Suite 11.5\\Shared", {}, HKEY_LOCAL_MACHINE);
    return below(shared.ReadValue(u"CommonFiles"), u"java");
}

void ConfigReader::ReleaseBuilder::operator()(DOMLSParser* builder) const noexcept { builder->release(); }

bool ConfigReader::Load() {
    m_document = nullptr;
    m_error = false;
    if (m_path.empty()) m_path = Tavlib301::SEnv::GetEnv(kConfigVariable);
    if (m_path.empty()) m_path = below(commonJavaDirectory(), u"HXConfig.xml");

    std::string content;
    if (m_path.empty() || readFileContent(m_path, content, kMaxFileBytes) != ERROR_SUCCESS) return false;
    try {
        parse(content);
    } catch (const OutOfMemoryException&) {
        m_builder.reset();
    } catch (const std::bad_alloc&) {
        m_builder.reset();
    }
    return m_document != nullptr;
}

void ConfigReader::parse(std::string_view content) {
    startXerces();
    m_builder.reset(new BoundedBuilder(content.size()));

    ConfigErrorHandler handler(*this);
    DOMConfiguration& settings = *m_builder->getDomConfig();
    settings.setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(&handler));
    settings.setParameter(XMLUni::fgDOMNamespaces, false);
    settings.setParameter(XMLUni::fgDOMEntities, false);
    settings.setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    settings.setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);

    MemBufInputSource source(reinterpret_cast<const XMLByte*>(content.data()), content.size(), "HXConfig.xml");
    const Wrapper4InputSource input(&source, false);
    const DOMDocument* parsed = m_builder->parse(&input);
    if (!m_error) m_document = parsed;
}

Node ConfigReader::FindElement(Node start, std::u16string_view name) const {
    if (!start && m_document) start = m_document->getDocumentElement();
    Node node = start;
    while (node && !equalsNoCase(textOf(node->getNodeName()), name)) node = nextBelow(start, node);
    return node;
}

std::map<std::u16string, std::u16string> ConfigReader::ReadMap(std::u16string_view elementName,
                                                               const std::u16string& attributeName) const {
    std::map<std::u16string, std::u16string> map;
    for (Node child = FirstChildElement(FindElement(nullptr, elementName)); child; child = NextSiblingElement(child)) {
        std::u16string key = trimmedValue(child->getAttributes()->getNamedItem(attributeName.c_str()));
        std::u16string text = GetText(child);
        if (!key.empty() && !text.empty()) map.try_emplace(std::move(key), std::move(text));
    }
    return map;
}

std::u16string ConfigReader::GetText(Node node) { return trimmedValue(node ? node->getFirstChild() : nullptr); }

Node ConfigReader::FirstChildElement(Node node) { return node ? firstElementFrom(node->getFirstChild()) : nullptr; }

Node ConfigReader::NextSiblingElement(Node node) { return node ? firstElementFrom(node->getNextSibling()) : nullptr; }

}  // namespace hxlov
