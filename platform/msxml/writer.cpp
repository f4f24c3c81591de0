#include "msxml/writer.h"

#include <algorithm>
#include <vector>

#include "com/error.h"

namespace hxlov::msxml {
namespace {

/// Deeper levels are indented no further, or a chain of elements would take quadratic room.
constexpr std::size_t kDeepestIndent = 32;

bool holdsText(const DOMNode& node) {
    for (const DOMNode* child = node.getFirstChild(); child; child = child->getNextSibling()) {
        const auto type = child->getNodeType();
        if (type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE) return true;
    }
    return false;
}

/// A parser turns a literal CR into LF, and in an attribute any white space into a blank. Null when `character` can
/// stand for itself.
LPCWSTR referenceFor(WCHAR character, bool inAttribute) noexcept {
    switch (character) {
        case u'&': return u"&amp;";
        case u'<': return u"&lt;";
        case u'>': return u"&gt;";
        case u'\r': return u"&#13;";
        case u'"': return inAttribute ? u"&quot;" : nullptr;
        case u'\n': return inAttribute ? u"&#10;" : nullptr;
        case u'\t': return inAttribute ? u"&#9;" : nullptr;
        default: return nullptr;
    }
}

class Writer {
public:
    explicit Writer(Layout layout) noexcept : m_indents(layout == Layout::Indented) {}

    void writeDocument(const DOMNode& document) {
        for (const DOMNode* child = document.getFirstChild(); child; child = child->getNextSibling()) {
            // Outside the root, text can only be white space and is no part of the content.
            if (child->getNodeType() == DOMNode::TEXT_NODE) continue;
            writeSubtree(*child);
            if (m_indents) put(u"\n");
        }
    }

    void writeSubtree(const DOMNode& top) {
        for (const DOMNode* node = &top;; node = node->getNextSibling()) {
            for (; node->hasChildNodes(); node = node->getFirstChild()) open(*node);
            writeLeaf(*node);
            while (node != &top && !node->getNextSibling()) {
                node = node->getParentNode();
                close(*node);
            }
            if (node == &top) return;
        }
    }

    std::u16string take() noexcept { return std::move(m_text); }

private:
    void put(const auto&... pieces) { (m_text.append(pieces), ...); }

    void putEscaped(std::u16string_view text, bool inAttribute) {
        for (const WCHAR character : text) {
            const LPCWSTR reference = referenceFor(character, inAttribute);
            reference ? m_text += reference : m_text += character;
        }
    }

    void startLine(std::size_t depth) {
        if (m_open.empty() || !m_open.back()) return;
        m_text.append(u"\n").append(2 * std::min(depth, kDeepestIndent), u' ');
    }

    void putTag(const DOMNode& element, std::u16string_view end) {
        put(u"<", nameOf(element));
        const xercesc::DOMNamedNodeMap& attributes = *element.getAttributes();
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            put(u" ", nameOf(*attributes.item(i)), u"=\"");
            putEscaped(valueOf(*attributes.item(i)), true);
            put(u"\"");
        }
        put(end);
    }

    void open(const DOMNode& element) {
        startLine(m_open.size());
        putTag(element, u">");
        m_open.push_back(m_indents && !holdsText(element));
    }

    void close(const DOMNode& element) {
        startLine(m_open.size() - 1);
        put(u"</", nameOf(element), u">");
        m_open.pop_back();
    }

    void writeLeaf(const DOMNode& node) {
        startLine(m_open.size());
        switch (node.getNodeType()) {
            case DOMNode::ELEMENT_NODE: return putTag(node, u"/>");
            case DOMNode::CDATA_SECTION_NODE: return put(u"<![CDATA[", valueOf(node), u"]]>");
            case DOMNode::COMMENT_NODE: return put(u"<!--", valueOf(node), u"-->");
            case DOMNode::PROCESSING_INSTRUCTION_NODE: return writeInstruction(node);
            default: return putEscaped(valueOf(node), false);
        }
    }

    void writeInstruction(const DOMNode& node) {
        if (!equalsNoCase(nameOf(node), u"xml")) return put(u"<?", nameOf(node), u" ", valueOf(node), u"?>");
        if (!m_text.empty()) throwError(E_FAIL, u"The XML declaration must stand first in the document.");
        put(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    }

    bool m_indents;
    std::vector<bool> m_open;  ///< For each open element, whether its children are indented.
    std::u16string m_text;
};

}  // namespace

std::u16string writeXml(const DOMNode& top, Layout layout) {
    Writer writer(layout);
    top.getNodeType() == DOMNode::DOCUMENT_NODE ? writer.writeDocument(top) : writer.writeSubtree(top);
    return writer.take();
}

}  // namespace hxlov::msxml
