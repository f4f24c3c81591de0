#include <iostream>

#include "hxlov/hxlov.h"
#include "hxlov/serialization.h"
#include "msxml/dom.h"
#include "win32/text.h"

using namespace hxlov;

/// The root element names the class of the list in xsi:type, and the list loads itself from that element.
CComPtr<ILOVDataSource> loadSavedList(std::u16string_view file) {
    const auto document = create<IXMLDOMDocument>(CLSID_FreeThreadedDOMDocument40);
    throwIfFailed(document->put_preserveWhiteSpace(VARIANT_TRUE));  // Else a text of blanks alone is dropped.
    if (!get(document, &IXMLDOMDocument::load, CComVariant(file))) {
        const auto error = get(document, &IXMLDOMDocument::get_parseError);
        throwError(E_FAIL, concat(file, u": ", get(error, &IXMLDOMParseError::get_reason).view()));
    }
    const auto root = get(document, &IXMLDOMDocument::get_documentElement);
    const CComVariant type = get(root, &IXMLDOMElement::getAttribute, CComBSTR(u"xsi:type"));
    if (type.vt != VT_BSTR) throwError(E_INVALIDARG, u"This is not a saved list.");

    CComPtr<ILOVDataSource> list;
    throwIfFailed(create<IXmlObjectCreator>(CLSID_XmlObjectCreator)
                      ->CreateInstance(type.bstrVal, nullptr, ILOVDataSource::kIid, list.putVoid()));
    const auto context = create<IXmlSerializationContext>(CLSID_XmlSerializationContext);
    throwIfFailed(query<IXmlSerializable>(list)->LoadFromElement(root, context));
    return list;
}

// Prints the values of the first level of the list saved in a file. The argument is the file.
int main(int argc, char** argv) try {
    const Apartment apartment;
    const auto list = loadSavedList(toUtf16(argc > 1 ? argv[1] : ""));
    const auto level = get(list, &ILOVDataSource::get_Schema);
    if (!level) throwError(E_POINTER, u"The file has no <Field> with an xsi:type.");

    const auto names = create<IOHXStrings>(CLSID_Strings);
    throwIfFailed(names->Add(get(level, &ILOVField::get_Name)));
    const auto cursor = get(list, &ILOVDataSource::GetValues, nullptr, names);
    for (throwIfFailed(cursor->MoveFirst()); !get(cursor, &IOHXCursor::get_IsEOF); get(cursor, &IOHXCursor::MoveNext)) {
        const CComVariant value = get(get(cursor, &IOHXCursor::get_CurrentRecord), &IOHXRecord::get_Item, 0);
        std::cout << toUtf8(viewOf(changeType(value, VT_BSTR).bstrVal)) << '\n';
    }
} catch (const _com_error& error) {
    std::cerr << toUtf8(error.text()) << '\n';
    return 1;
}
