/*
 * Hands a whole stream to expat in one call and passes what expat finds on to an XmlEvents. The
 * static callbacks get their Parser back through expat's user data and go through deliver, which
 * keeps the first exception and stops the parse. Once expat has returned, parse throws that
 * failure again, or the syntax error that expat found, with the line and column where reading
 * stopped.
 */
#include "serializer/xml_parser.h"

#include <expat.h>

#include <exception>
#include <limits>
#include <memory>
#include <random>

#include "com/calls.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

/// Left alone, expat asks the system for a new one for every document.
unsigned long hashSalt() {
    // Drawn once per process and then shared by every parser. The range starts at 1 because expat
    // takes a salt of 0 as none set and makes its own.
    static const auto salt = [] {
        std::random_device random;
        return std::uniform_int_distribution<unsigned long>(1)(random);
    }();
    return salt;
}

// Serves one document. The events are held by reference and must outlive it.
class Parser {
public:
    explicit Parser(XmlEvents& events) : m_events(events), m_expat(XML_ParserCreate("UTF-8"), XML_ParserFree) {
        if (!m_expat) throw std::bad_alloc();
        XML_SetHashSalt(expat(), hashSalt());
        // The callbacks get this address, so the Parser must not move while expat runs.
        XML_SetUserData(expat(), this);
        XML_SetElementHandler(expat(), onStart, onEnd);
        XML_SetCharacterDataHandler(expat(), onCharacters);
        XML_SetStartDoctypeDeclHandler(expat(), onDoctype);
    }

    void parse(IStream& stream) {
        STATSTG status{};
        throwIfFailed(stream.Stat(&status, STATFLAG_NONAME));
        if (status.cbSize == 0) fail(E_FAIL, u"the document is empty");
        // The buffer and parse calls of expat take the size as an int.
        if (status.cbSize > std::numeric_limits<int>::max()) fail(E_FAIL, u"the document is too large");

        // In one piece, since expat goes over every piece but the last a second time to count its lines.
        void* const buffer = XML_GetBuffer(expat(), static_cast<int>(status.cbSize));
        if (!buffer) throw std::bad_alloc();
        ULONG size = 0;
        throwIfFailed(stream.Seek(0, STREAM_SEEK_SET, nullptr));
        throwIfFailed(stream.Read(buffer, static_cast<ULONG>(status.cbSize), &size));

        // XML_TRUE marks the last piece, so an element still open at the end is an error.
        const XML_Status result = XML_ParseBuffer(expat(), static_cast<int>(size), XML_TRUE);
        // Comes before the look at the result: after a stop, expat reports only that it was
        // aborted, which would hide the cause.
        if (m_failure) rethrowFailure();
        if (result == XML_STATUS_OK) return;
        const XML_Error error = XML_GetErrorCode(expat());
        if (error == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
        fail(E_FAIL, toUtf16(XML_ErrorString(error)));
    }

private:
    XML_Parser expat() const noexcept { return m_expat.get(); }

    /// No exception may pass through expat, which may also send a few more events after it was stopped.
    static void deliver(void* parser, const auto& event) noexcept {
        auto& self = *static_cast<Parser*>(parser);
        if (self.m_failure) return;
        try {
            event(self.m_events);
        } catch (...) {
            self.m_failure = std::current_exception();
            // XML_FALSE ends the parse for good instead of suspending it.
            XML_StopParser(self.expat(), XML_FALSE);
        }
    }

    static void onStart(void* parser, const char* name, const char** attributes) {
        deliver(parser, [&](XmlEvents& events) { events.startElement(name, XmlAttributes(attributes)); });
    }

    static void onCharacters(void* parser, const char* text, int size) {
        deliver(parser, [&](XmlEvents& events) { events.characters({text, static_cast<std::size_t>(size)}); });
    }

    static void onEnd(void* parser, const char*) {
        deliver(parser, [](XmlEvents& events) { events.endElement(); });
    }

    static void onDoctype(void* parser, const char*, const char*, const char*, int) {
        // Thrown within deliver, so the refusal stops expat and gets a line and column as a failed
        // event does.
        deliver(parser, [](XmlEvents&) { throwError(E_FAIL, u"a document type declaration is not allowed"); });
    }

    // A _com_error keeps its code and gains the position. Other exceptions, such as
    // std::bad_alloc, pass through unchanged.
    [[noreturn]] void rethrowFailure() const {
        try {
            std::rethrow_exception(m_failure);
        } catch (const _com_error& error) {
            fail(error.Error(), error.text());
        }
    }

    [[noreturn]] void fail(HRESULT hr, std::u16string_view reason) const {
        // Expat counts lines from 1 but columns from 0, hence the 1 added to the column.
        throwError(hr, concat(u"The XML cannot be read at line ", toText(XML_GetCurrentLineNumber(expat())),
                              u", column ", toText(XML_GetCurrentColumnNumber(expat()) + 1), u": ", reason));
    }

    XmlEvents& m_events;
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> m_expat;
    // Empty until an event throws; from then on it also keeps later events from being delivered.
    std::exception_ptr m_failure;
};

}  // namespace

void parseXml(IStream& stream, XmlEvents& events) { Parser(events).parse(stream); }

}  // namespace hxlov::engine
