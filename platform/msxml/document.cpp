// The document object, which is the one creatable class of this component.

#include "com/module.h"
#include "com/stream.h"
#include "msxml/characters.h"
#include "msxml/nodes.h"
#include "msxml/parser.h"
#include "win32/files.h"
#include "xerces/startup.h"

namespace hxlov::msxml {
namespace {

/// Only there to end the reading of a source that has no end.
constexpr std::size_t kMaxDocumentBytes = 1 << 30;

// Throws a ParseFailure rather than a plain COM error, because loadWith catches that type and
// turns it into an empty document with a parse error.
[[noreturn]] void failToRead(HRESULT hr) { throw ParseFailure{hr, _com_error(hr).ErrorMessage()}; }

std::string readFile(std::u16string_view path) {
    std::string bytes;
    if (const LSTATUS status = readFileContent(path, bytes, kMaxDocumentBytes)) failToRead(HRESULT_FROM_WIN32(status));
    return bytes;
}

std::string readStream(ISequentialStream& stream) {
    std::string bytes;
    char piece[8192];
    // The append runs after the checks in the body, so a piece is added only once it is known to
    // fit. A read of 0 bytes is the end of the stream; a short read is not.
    for (ULONG count = 0;; bytes.append(piece, count)) {
        if (const HRESULT hr = stream.Read(piece, sizeof piece, &count); FAILED(hr)) failToRead(hr);
        if (count == 0) return bytes;
        if (bytes.size() + count > kMaxDocumentBytes) failToRead(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
    }
}

void writeFile(std::u16string_view path, std::string_view bytes) {
    if (const LSTATUS status = writeFileContent(path, bytes)) {
        throwError(HRESULT_FROM_WIN32(status), concat(u"The file ", path, u" could not be written."));
    }
}

void writeStream(ISequentialStream& stream, std::string_view bytes) {
    ULONG written = 0;
    throwIfFailed(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written));
    // A stream may report success and yet take fewer bytes, which would leave a truncated document
    // unnoticed.
    if (written != bytes.size()) throwError(HRESULT_FROM_WIN32(ERROR_DISK_FULL), u"The stream is full.");
}

// A value of the wrong kind is a mistake in the call, not an unreadable source. It is not thrown
// as a ParseFailure, so loadWith does not turn it into a parse error and the present content
// stays.
CComPtr<ISequentialStream> streamIn(const VARIANT& value) {
    if (auto stream = tryQuery<IStream>(objectOf(value))) return stream;
    throwError(E_INVALIDARG, u"A path or a stream is needed.");
}

// The outcome of one load. Its fields are constant and each load makes a new object, so one that a
// caller has kept goes on describing the load it came from.
class ParseError final : public ComObject<IXMLDOMParseError> {
public:
    ParseError(ParseFailure failure, std::u16string_view url) : m_failure(std::move(failure)), m_url(url) {}

    HRESULT get_errorCode(LONG* code) override { return copyOut(m_failure.code, code); }
    HRESULT get_url(BSTR* url) override { return copyOut(m_url, url); }
    HRESULT get_reason(BSTR* reason) override { return copyOut(m_failure.reason, reason); }
    HRESULT get_line(LONG* line) override { return copyOut(m_failure.line, line); }
    HRESULT get_linepos(LONG* column) override { return copyOut(m_failure.column, column); }

private:
    const ParseFailure m_failure;
    const std::u16string m_url;
};

// The document is itself a node: m_place tells the shared node code which tree, node and mutex to
// use. Work on the tree runs inside locked or handOut, while reading and writing files or streams
// stays outside the lock.
class Document final : public Node<IXMLDOMDocument> {
public:
    // The order matters: Xerces must be initialised before a tree can be made, and m_place needs
    // its mutex before the first locked call.
    Document() {
        startXerces();
        m_place.document = this;
        m_place.mutex = &m_mutex;
        locked([&] { replaceContent(emptyTree(), {}, {}); });
    }

    HRESULT get_documentElement(IXMLDOMElement** element) override {
        return handOut(element, [&] { return tree().getDocumentElement(); });
    }

    HRESULT putref_documentElement(IXMLDOMElement* element) override {
        return comMethod([&] {
            locked([&] {
                DOMNode* const root = unwrap(m_place, element);
                DOMNode* const previous = tree().getDocumentElement();
                // Setting the present root again does nothing. Otherwise the old root is replaced,
                // because a document may have only one element and appending a second would fail.
                if (root != previous) previous ? tree().replaceChild(root, previous) : tree().appendChild(root);
            });
        });
    }

    HRESULT createElement(LPCOLESTR name, IXMLDOMElement** element) override {
        return handOut(element, [&] { return tree().createElement(validName(name)); });
    }

    HRESULT createTextNode(BSTR data, IXMLDOMText** text) override {
        return handOut(text, [&] { return tree().createTextNode(carried(data)); });
    }

    HRESULT createCDATASection(BSTR data, IXMLDOMCDATASection** section) override {
        // Nothing can be escaped inside a CDATA section. "]]>" would end it early, and a parser
        // reads a literal carriage return back as a line feed, so the text would not survive a
        // save and a load.
        return handOut(section, [&] { return tree().createCDATASection(carried(data, {u"]]>", u"\r"})); });
    }

    HRESULT createProcessingInstruction(LPCOLESTR target, BSTR data,
                                        IXMLDOMProcessingInstruction** instruction) override {
        return handOut(instruction, [&] {
            return tree().createProcessingInstruction(validName(target), carried(data, {u"?>", u"\r"}));
        });
    }

    HRESULT load(VARIANT source, VARIANT_BOOL* loaded) override {
        const bool isPath = source.vt == VT_BSTR;
        const std::u16string_view path = viewOf(isPath ? source.bstrVal : nullptr);
        return loadWith(path, loaded, [&] {
            // The source is read before the lock is taken, so a slow file or stream does not hold
            // up other calls, and a stream that calls back into this document does not deadlock on
            // the mutex.
            const std::string bytes = isPath ? readFile(path) : readStream(*streamIn(source));
            return locked([&] { return parseBytes(bytes, m_preserveWhiteSpace); });
        });
    }

    HRESULT loadXML(BSTR xml, VARIANT_BOOL* loaded) override {
        return loadWith({}, loaded,
                        [&] { return locked([&] { return parseText(viewOf(xml), m_preserveWhiteSpace); }); });
    }

    HRESULT get_parseError(IXMLDOMParseError** error) override {
        return method(error, [&] { return m_parseError; });
    }

    HRESULT save(VARIANT destination) override {
        return comMethod([&] {
            const std::string bytes = locked([&] {
                // Checked before the destination is touched, so a refused save leaves an existing
                // file as it was.
                if (!tree().getDocumentElement()) throwError(E_FAIL, u"A document without an element cannot be saved.");
                return toUtf8(writeXml(tree(), Layout::Indented));
            });
            if (destination.vt == VT_BSTR) return writeFile(viewOf(destination.bstrVal), bytes);
            writeStream(*streamIn(destination), bytes);
        });
    }

    HRESULT put_preserveWhiteSpace(VARIANT_BOOL preserve) override {
        // Takes no lock, hence the atomic. The flag is read when a parse starts, so it does not
        // change content already loaded.
        m_preserveWhiteSpace = preserve != VARIANT_FALSE;
        return S_OK;
    }

    HRESULT put_validateOnParse(VARIANT_BOOL) override { return S_OK; }

private:
    xercesc::DOMDocument& tree() const noexcept { return *m_place.tree; }

    // The caller holds the lock. The error object is made first because that can throw, and then
    // the old content and its error are both still in place. The node pointer is taken before the
    // move, which leaves `content` empty.
    void replaceContent(Tree content, ParseFailure failure, std::u16string_view url) {
        m_parseError = make<ParseError>(std::move(failure), url);
        m_place.node = content.get();
        m_place.tree = std::move(content);
    }

    // Runs `parse` and installs what it returns. Malformed text, for example, throws a
    // ParseFailure: `content` stays null, an empty tree goes in with that failure, `loaded`
    // becomes VARIANT_FALSE and the result S_FALSE. Any other exception passes the catch before
    // replaceContent, so the former document survives. `parse` takes the lock for itself and has
    // released it before the swap, so of two loads at the same time the last to swap wins.
    HRESULT loadWith(std::u16string_view url, VARIANT_BOOL* loaded, auto parse) noexcept {
        const HRESULT hr = comMethod(loaded, [&] {
            Tree content;
            ParseFailure failure;
            try {
                content = parse();
            } catch (ParseFailure& caught) {
                failure = std::move(caught);
            }
            // `content` is copied, not moved, because the return value below still asks whether
            // there was any.
            locked([&] { replaceContent(content ? content : emptyTree(), std::move(failure), url); });
            return toVariantBool(content != nullptr);
        });
        return SUCCEEDED(hr) && !*loaded ? S_FALSE : hr;
    }

    std::mutex m_mutex;
    std::atomic<bool> m_preserveWhiteSpace = false;
    CComPtr<IXMLDOMParseError> m_parseError;
};

}  // namespace
}  // namespace hxlov::msxml

std::vector<hxlov::ObjectMapEntry> hxlov::objectMap() {
    // All six class ids create the same class, so the version a program asks for makes no
    // difference to how the document behaves.
    constexpr auto create = createInstance<msxml::Document>;
    return {{CLSID_DOMDocument26, u"Msxml2.DOMDocument", u"2.6", create},
            {CLSID_DOMDocument30, u"Msxml2.DOMDocument", u"3.0", create},
            {CLSID_DOMDocument40, u"Msxml2.DOMDocument", u"4.0", create},
            {CLSID_DOMFreeThreadedDocument, u"Msxml2.FreeThreadedDOMDocument", u"1.0", create},
            {CLSID_FreeThreadedDOMDocument30, u"Msxml2.FreeThreadedDOMDocument", u"3.0", create},
            {CLSID_FreeThreadedDOMDocument40, u"Msxml2.FreeThreadedDOMDocument", u"4.0", create}};
}
