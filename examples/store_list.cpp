#include <iostream>

#include "hxlov/hxlov.h"
#include "hxlov/repository.h"
#include "hxlov/serialization.h"
#include "msxml/dom.h"
#include "win32/text.h"

using namespace hxlov;

// Stores the ReportLOVDataSource saved in a file under a CUID, and prints a new token with which to read it.
int main(int argc, char** argv) try {
    if (argc != 3) {
        std::cerr << "Usage: store_list FILE CUID\n";
        return 2;
    }
    const Apartment apartment;
    const auto document = create<IXMLDOMDocument>(CLSID_FreeThreadedDOMDocument40);
    throwIfFailed(document->put_preserveWhiteSpace(VARIANT_TRUE));
    const std::u16string file = toUtf16(argv[1]);
    if (!get(document, &IXMLDOMDocument::load, CComVariant(file))) {
        const auto error = get(document, &IXMLDOMDocument::get_parseError);
        throwError(E_FAIL, concat(file, u": ", get(error, &IXMLDOMParseError::get_reason).view()));
    }
    // Only a ReportLOVDataSource can be stored, so the class is known.
    const auto list = create<ILOVDataSource>(CLSID_ReportLOVDataSource);
    const auto root = get(document, &IXMLDOMDocument::get_documentElement);
    const auto context = create<IXmlSerializationContext>(CLSID_XmlSerializationContext);
    throwIfFailed(query<IXmlSerializable>(list)->LoadFromElement(root, context));

    const auto repository = create<IRepositoryAdmin>(CLSID_RepositoryAdmin);
    throwIfFailed(repository->StoreList(CComBSTR(toUtf16(argv[2])), list));
    std::cout << toUtf8(get(repository, &IRepositoryAdmin::IssueToken).view()) << '\n';
} catch (const _com_error& error) {
    std::cerr << toUtf8(error.text()) << '\n';
    return 1;
}
