#include "msxml/parser.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

namespace hxlov::msxml {
namespace {

using namespace xercesc;

bool isBlankText(const DOMNode& node) {
    return node.getNodeType() == DOMNode::TEXT_NODE &&
           valueOf(node).find_first_not_of(u" \t\r\n") == std::u16string_view::npos;
}

class Parser final : public XercesDOMParser {
public:
    explicit Parser(bool preserveWhiteSpace) : m_preserveWhiteSpace(preserveWhiteSpace) {
        setErrorHandler(&m_throwingHandler);
        setLoadExternalDTD(false);
        setDisableDefaultEntityResolution(true);
    }

private:
    [[noreturn]] void refuse(const XMLCh* reason) { throw SAXParseException(reason, *getScanner()->getLocator()); }

    // Called before the internal subset is read.
    void doctypeDecl(const DTDElementDecl&, const XMLCh*, const XMLCh*, bool, bool) override {
        refuse(u"a document type declaration is not allowed");
    }

    // XML 1.1 would bring in characters that cannot be written again.
    void XMLDecl(const XMLCh* version, const XMLCh*, const XMLCh*, const XMLCh*) override {
        if (textOf(version) != u"1.0") refuse(u"only XML 1.0 is supported");
    }

    // Text comes in pieces, so only at the element's end is it known to be blank.
    void endElement(const XMLElementDecl& declaration, unsigned int uri, bool isRoot, const XMLCh* prefix) override {
        XercesDOMParser::endElement(declaration, uri, isRoot, prefix);
        if (m_preserveWhiteSpace) return;
        DOMNode* const element = getCurrentNode();
        for (DOMNode *child = element->getFirstChild(), *next = nullptr; child; child = next) {
            next = child->getNextSibling();
            if (isBlankText(*child)) element->removeChild(child);
        }
    }

    // After the root, Xerces takes a NUL for the end of the text.
    void endDocument() override {
        if (!getScanner()->getReaderMgr()->atEOF()) refuse(u"invalid character 0x0");
        XercesDOMParser::endDocument();
    }

    HandlerBase m_throwingHandler;
    bool m_preserveWhiteSpace;
};

Tree parse(const void* bytes, std::size_t size, const XMLCh* encoding, bool preserveWhiteSpace) {
    MemBufInputSource source(static_cast<const XMLByte*>(size > 0 ? bytes : ""), size, u"");
    source.setCopyBufToStream(false);
    if (encoding) source.setEncoding(encoding);
    Parser parser(preserveWhiteSpace);
    try {
        parser.parse(source);
    } catch (const SAXParseException& error) {
        throw ParseFailure{kMalformedXml, error.getMessage(), static_cast<LONG>(error.getLineNumber()),
                           static_cast<LONG>(error.getColumnNumber())};
    }
    return adoptTree(parser.adoptDocument());
}

}  // namespace

Tree parseBytes(std::string_view bytes, bool preserveWhiteSpace) {
    return parse(bytes.data(), bytes.size(), nullptr, preserveWhiteSpace);
}

Tree parseText(std::u16string_view text, bool preserveWhiteSpace) {
    return parse(text.data(), text.size() * sizeof(XMLCh), XMLUni::fgXMLChEncodingString, preserveWhiteSpace);
}

}  // namespace hxlov::msxml
