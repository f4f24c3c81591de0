#include "xml/documents.h"

#include <array>
#include <atomic>

#include "com/activation.h"
#include "com/calls.h"
#include "win32/text.h"
#include "xml/arguments.h"
#include "xml/names.h"

namespace hxlov {
namespace {

/// The classes of one threading kind, newest first, and which of them worked first.
class DocumentClasses {
public:
    constexpr explicit DocumentClasses(const std::array<CLSID, 3>& classes) noexcept : m_classes(classes) {}

    CComPtr<IXMLDOMDocument> create() {
        if (const CLSID* chosen = m_chosen) return hxlov::create<IXMLDOMDocument>(*chosen);
        // A class that fails makes way for the next one, and leaves nothing on the thread. The last one's failure goes
        // out with what that class left, as a chosen class's does.
        const CLSID* candidate = m_classes.data();
        CComPtr<IXMLDOMDocument> document;
        for (; candidate != &m_classes.back(); ++candidate) {
            callOutside(
                [&] {
                    return CoCreateInstance(*candidate, nullptr, CLSCTX_ALL, IXMLDOMDocument::kIid, document.putVoid());
                },
                [](HRESULT) { return false; });
            if (document) break;
        }
        if (!document) document = hxlov::create<IXMLDOMDocument>(*candidate);
        const CLSID* undecided = nullptr;
        m_chosen.compare_exchange_strong(undecided, candidate);
        return document;
    }

private:
    const std::array<CLSID, 3> m_classes;
    std::atomic<const CLSID*> m_chosen = nullptr;
};

constinit DocumentClasses g_apartmentClasses({CLSID_DOMDocument40, CLSID_DOMDocument30, CLSID_DOMDocument26});
constinit DocumentClasses g_freeThreadedClasses({CLSID_FreeThreadedDOMDocument40, CLSID_FreeThreadedDOMDocument30,
                                                 CLSID_DOMFreeThreadedDocument});

CComPtr<IXMLDOMDocument> createForThisThread() {
    const HRESULT probe = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (probe == RPC_E_CHANGED_MODE) return CreateApartmentDocument();
    if (FAILED(probe)) throw _com_error(probe);
    struct UndoProbe {
        ~UndoProbe() { CoUninitialize(); }
    } const undo;
    return CreateFreeThreadedDocument();
}

}  // namespace

CComPtr<IXMLDOMDocument> CreateApartmentDocument() { return g_apartmentClasses.create(); }

CComPtr<IXMLDOMDocument> CreateFreeThreadedDocument() { return g_freeThreadedClasses.create(); }

CComPtr<IXMLDOMDocument> CreateDomDocument() {
    CComPtr<IXMLDOMDocument> document = createForThisThread();
    document->put_preserveWhiteSpace(VARIANT_TRUE);
    document->put_validateOnParse(VARIANT_FALSE);
    return document;
}

CComPtr<IXMLDOMProcessingInstruction> CreateXmlDeclaration(IXMLDOMDocument* document) {
    return get(outside(given(document, "pXmlDoc != NULL")), &IXMLDOMDocument::createProcessingInstruction,
               xmlname::kDeclarationTarget, CComBSTR(xmlname::kDeclarationData));
}

HRESULT ParseErrorToErrorInfo(IXMLDOMParseError* error, HRESULT* code, IErrorInfo** info) noexcept {
    if (!kXmlLog.assertThat(error && code && info,
                            "pParseError != NULL && phrErrorCode != NULL && ppErrorInfo != NULL")) {
        return E_POINTER;
    }
    LONG line = 0, column = 0, errorCode = 0;
    CComBSTR url, reason;
    error->get_line(&line);
    error->get_linepos(&column);
    error->get_errorCode(&errorCode);
    error->get_url(url.put());
    error->get_reason(reason.put());
    if (errorCode == 0) return S_OK;

    CComPtr<ICreateErrorInfo> draft;
    if (const HRESULT hr = CreateErrorInfo(draft.put()); FAILED(hr)) return hr;
    try {
        draft->SetDescription(
            concat(url.view(), u" (", toText(line), u", ", toText(column), u"): ", reason.view()).c_str());
    } catch (const std::bad_alloc&) {
        draft->SetDescription(reason);
    }
    draft->SetSource(u"msxmldom");
    *code = errorCode;
    const HRESULT hr = draft->QueryInterface(IErrorInfo::kIid, reinterpret_cast<void**>(info));
    kXmlLog.assertThat(SUCCEEDED(hr) && *info, "SUCCEEDED(hr) && *ppErrorInfo != NULL");
    return hr;
}

void ThrowParseError(IXMLDOMDocument* document) {
    CComPtr<IXMLDOMParseError> error;
    given(document, "pDoc != NULL")->get_parseError(error.put());
    if (!error) throw _com_error(E_FAIL);

    HRESULT code = E_FAIL;
    CComPtr<IErrorInfo> info;
    if (const HRESULT hr = ParseErrorToErrorInfo(error, &code, info.put()); FAILED(hr)) throw _com_error(hr);
    throw _com_error(code, info);
}

}  // namespace hxlov
