// What the tests of the DOM form share: the real parser, and the engine's real context.

#pragma once

#include "com/memory_stream.h"
#include "support/com.h"
#include "xml/documents.h"
#include "xml/object_form.h"
#include "xml/properties.h"

namespace hxlov::test {

class DomTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents({"msxml", "hxengine"}); }

    static CComPtr<IXmlSerializationContext> context(LONG flags = 0) {
        auto result = create<IXmlSerializationContext>(CLSID_XmlSerializationContext);
        throwIfFailed(result->put_Flags(flags));
        return result;
    }

    /// The root element of `xml`.
    static CComPtr<IXMLDOMElement> parse(std::u16string_view xml) {
        const auto document = CreateDomDocument();
        if (!get(document, &IXMLDOMDocument::loadXML, CComBSTR(xml))) ThrowParseError(document);
        return get(document, &IXMLDOMDocument::get_documentElement);
    }

    /// The root element after its document was saved as bytes and loaded again.
    static CComPtr<IXMLDOMElement> reloaded(IXMLDOMElement* root) {
        const auto stream = make<MemoryStream<>>();
        throwIfFailed(get(root, &IXMLDOMNode::get_ownerDocument)->save(CComVariant(stream->unknown())));
        return parse(toUtf16(stream->bytes()));
    }

    static std::string xmlOf(IXMLDOMElement* element) { return toUtf8(get(element, &IXMLDOMNode::get_xml).view()); }
};

}  // namespace hxlov::test
