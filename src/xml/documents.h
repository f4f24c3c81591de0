// New DOM documents, and their parse errors as COM errors. Failures are thrown as _com_error.
//
// The first document of each threading kind tries the classes from the newest to the oldest; the one that works is
// the only one tried from then on. Any thread may call these.

#pragma once

#include "com/error.h"
#include "msxml/dom.h"

namespace hxlov {

/// A document of the kind that suits the calling thread's apartment. It preserves white space and does not validate.
CComPtr<IXMLDOMDocument> CreateDomDocument();
CComPtr<IXMLDOMDocument> CreateApartmentDocument();
CComPtr<IXMLDOMDocument> CreateFreeThreadedDocument();

/// The XML declaration, not yet inserted.
CComPtr<IXMLDOMProcessingInstruction> CreateXmlDeclaration(IXMLDOMDocument* document);

/// Describes the error as "url (line, column): reason". For an error code of 0 the outputs are left alone.
HRESULT ParseErrorToErrorInfo(IXMLDOMParseError* error, HRESULT* code, IErrorInfo** info) noexcept;

/// Throws the error of the document's last load; E_FAIL when there was none.
[[noreturn]] void ThrowParseError(IXMLDOMDocument* document);

}  // namespace hxlov
