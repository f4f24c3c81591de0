// The XML document object model, as the component msxml serves it.
//
// A document holds only what XML 1.0 text can carry, so whatever is saved loads again as it was: a name, a
// character or a CDATA text that XML forbids is refused with E_INVALIDARG by the call that brings it. Names are
// taken as they are spelt; "xmlns" and "xsi:type" are attributes like any other.
//
// A node keeps its document alive. Where there is no node to hand out, the result is S_FALSE and null. Any thread
// may call; the calls on one document and its nodes take turns.

#pragma once

#include "com/variant.h"

struct IXMLDOMDocument;
struct IXMLDOMNodeList;

struct IXMLDOMNode : hxlov::Extends<IUnknown, "2933BF80-7B36-11D2-B20E-00C04F983E60"_guid> {
    virtual HRESULT get_nodeName(BSTR* name) = 0;
    /// The children as they are now.
    virtual HRESULT get_childNodes(IXMLDOMNodeList** children) = 0;
    virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
    /// `child` is a node of the same document. A null `before` appends it. `inserted` may be null.
    virtual HRESULT insertBefore(IXMLDOMNode* child, IXMLDOMNode* before, IXMLDOMNode** inserted) = 0;
    virtual HRESULT appendChild(IXMLDOMNode* child, IXMLDOMNode** appended) = 0;
    /// A document itself has none.
    virtual HRESULT get_ownerDocument(IXMLDOMDocument** document) = 0;
    /// The node and all below it as XML text, with no white space added.
    virtual HRESULT get_xml(BSTR* xml) = 0;
};

struct IXMLDOMNodeList : hxlov::Extends<IUnknown, "2933BF82-7B36-11D2-B20E-00C04F983E60"_guid> {
    virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
    virtual HRESULT get_length(LONG* length) = 0;
};

struct IXMLDOMElement : hxlov::Extends<IXMLDOMNode, "2933BF86-7B36-11D2-B20E-00C04F983E60"_guid> {
    virtual HRESULT get_tagName(BSTR* name) = 0;
    /// VT_BSTR, or S_FALSE and VT_NULL when there is no such attribute.
    virtual HRESULT getAttribute(LPCOLESTR name, VARIANT* value) = 0;
    /// The value is converted to text.
    virtual HRESULT setAttribute(LPCOLESTR name, VARIANT value) = 0;
};

struct IXMLDOMCharacterData : hxlov::Extends<IXMLDOMNode, "2933BF84-7B36-11D2-B20E-00C04F983E60"_guid> {
    virtual HRESULT get_data(BSTR* data) = 0;
};

struct IXMLDOMText : hxlov::Extends<IXMLDOMCharacterData, "2933BF87-7B36-11D2-B20E-00C04F983E60"_guid> {};

struct IXMLDOMCDATASection : hxlov::Extends<IXMLDOMText, "2933BF8A-7B36-11D2-B20E-00C04F983E60"_guid> {};

struct IXMLDOMProcessingInstruction : hxlov::Extends<IXMLDOMNode, "2933BF89-7B36-11D2-B20E-00C04F983E60"_guid> {
    virtual HRESULT get_data(BSTR* data) = 0;
};

/// How the last load ended.
struct IXMLDOMParseError : hxlov::Extends<IUnknown, "3EFAA426-272F-11D2-836F-0000F87A7782"_guid> {
    /// 0 after a success, kMalformedXml, or the failure to read the source.
    virtual HRESULT get_errorCode(LONG* code) = 0;
    /// The path that was loaded; empty for a stream or a text.
    virtual HRESULT get_url(BSTR* url) = 0;
    virtual HRESULT get_reason(BSTR* reason) = 0;
    /// Both count from 1, and are 0 when the source could not be read.
    virtual HRESULT get_line(LONG* line) = 0;
    virtual HRESULT get_linepos(LONG* column) = 0;
};

struct IXMLDOMDocument : hxlov::Extends<IXMLDOMNode, "2933BF81-7B36-11D2-B20E-00C04F983E60"_guid> {
    virtual HRESULT get_documentElement(IXMLDOMElement** element) = 0;
    virtual HRESULT putref_documentElement(IXMLDOMElement* element) = 0;
    virtual HRESULT createElement(LPCOLESTR name, IXMLDOMElement** element) = 0;
    virtual HRESULT createTextNode(BSTR data, IXMLDOMText** text) = 0;
    /// A section cannot carry "]]>" or a carriage return.
    virtual HRESULT createCDATASection(BSTR data, IXMLDOMCDATASection** section) = 0;
    /// The target "xml" makes the declaration. It must stand first, and is always written as XML 1.0 in UTF-8.
    virtual HRESULT createProcessingInstruction(LPCOLESTR target, BSTR data,
                                                IXMLDOMProcessingInstruction** instruction) = 0;

    /// Replaces the content with that of a file (a path as VT_BSTR) or of an IStream from where it stands. What
    /// cannot be read or parsed gives S_FALSE, an empty document and a parse error. A document type declaration is
    /// such an error, so no entity is ever fetched or expanded.
    virtual HRESULT load(VARIANT source, VARIANT_BOOL* loaded) = 0;
    virtual HRESULT loadXML(BSTR xml, VARIANT_BOOL* loaded) = 0;
    virtual HRESULT get_parseError(IXMLDOMParseError** error) = 0;

    /// Writes UTF-8 to a path or an IStream. Elements that hold no text have their children on lines of their own.
    /// A file is replaced in one step; a new one is its owner's alone.
    virtual HRESULT save(VARIANT destination) = 0;

    /// Off in a new document: a load then drops the text nodes that are nothing but white space.
    virtual HRESULT put_preserveWhiteSpace(VARIANT_BOOL preserve) = 0;
    /// Without a document type there is nothing to validate against, so either value loads the same.
    virtual HRESULT put_validateOnParse(VARIANT_BOOL validate) = 0;
};

namespace hxlov {

/// The code of a parse error in the text itself.
inline constexpr HRESULT kMalformedXml = hresult(0xC00CE500);

}  // namespace hxlov

inline constexpr CLSID CLSID_DOMDocument40 = "88D969C0-F192-11D4-A65F-0040963251E5"_guid;
inline constexpr CLSID CLSID_DOMDocument30 = "F5078F32-C551-11D3-89B9-0000F81FE221"_guid;
inline constexpr CLSID CLSID_DOMDocument26 = "F5078F1B-C551-11D3-89B9-0000F81FE221"_guid;
inline constexpr CLSID CLSID_FreeThreadedDOMDocument40 = "88D969C1-F192-11D4-A65F-0040963251E5"_guid;
inline constexpr CLSID CLSID_FreeThreadedDOMDocument30 = "F5078F33-C551-11D3-89B9-0000F81FE221"_guid;
inline constexpr CLSID CLSID_DOMFreeThreadedDocument = "2933BF91-7B36-11D2-B20E-00C04F983E60"_guid;
