// lovquery: prints a list of values. A whole host, written against the public headers alone.

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "arguments.h"
#include "hxlov/hxlov.h"
#include "hxlov/serialization.h"
#include "msxml/dom.h"
#include "terminal.h"
#include "win32/text.h"

using namespace hxlov;

namespace {

CComBSTR bstr(std::string_view text) { return CComBSTR(toUtf16(text)); }

/// The root element of a saved data source names its class, and the object loads itself from that element.
CComPtr<ILOVDataSource> loadSavedList(const std::string& file) {
    const auto document = create<IXMLDOMDocument>(CLSID_FreeThreadedDOMDocument40);
    // Without this, MSXML drops text that is only white space, and a saved value of blanks would
    // be lost.
    throwIfFailed(document->put_preserveWhiteSpace(VARIANT_TRUE));
    // A file that cannot be read or parsed makes load give false, so the reason has to be fetched
    // from the parse error.
    if (!get(document, &IXMLDOMDocument::load, CComVariant(bstr(file)))) {
        const auto error = get(document, &IXMLDOMDocument::get_parseError);
        const LONG line = get(error, &IXMLDOMParseError::get_line);
        // The line number appears only when it is known: "list.xml:12: reason", or else "list.xml:
        // reason".
        throwError(E_FAIL, concat(toUtf16(file), line > 0 ? u':' + toText(line) : u"", u": ",
                                  get(error, &IXMLDOMParseError::get_reason).view()));
    }
    const auto root = get(document, &IXMLDOMDocument::get_documentElement);
    const CComVariant type = get(root, &IXMLDOMElement::getAttribute, CComBSTR(u"xsi:type"));

    CComPtr<ILOVDataSource> list;
    // The result of CreateInstance is not looked at, because a missing xsi:type and a class that
    // cannot be created both leave the list empty and end in the one message below.
    if (type.vt == VT_BSTR) {
        create<IXmlObjectCreator>(CLSID_XmlObjectCreator)
            ->CreateInstance(type.bstrVal, nullptr, ILOVDataSource::kIid, list.putVoid());
    }
    if (!list) throwError(E_INVALIDARG, toUtf16(file) + u" is not a saved data source");
    const auto context = create<IXmlSerializationContext>(CLSID_XmlSerializationContext);
    throwIfFailed(query<IXmlSerializable>(list)->LoadFromElement(root, context));

    // An element that is misspelt, or has no xsi:type, loads as nothing.
    const auto lacks = [&](const char* element) {
        throwError(E_POINTER, toUtf16(file + " has no " + element + " with an xsi:type"));
    };
    const CComVariant definition = get(list, &ILOVDataSource::get_Definition);
    // A definition can also be plain text, as in openRepositoryList, so only a variant of object
    // type that holds no object counts as a missing element.
    if (definition.vt == VT_DISPATCH && !objectOf(definition)) lacks("<QueryDefinition>");
    if (!get(list, &ILOVDataSource::get_Schema)) lacks("<Field>");
    return list;
}

CComPtr<ILOVDataSource> openRepositoryList(const std::string& cuid) {
    const char* token = std::getenv("HXLOV_TOKEN");
    if (!token || !*token) throwError(E_ACCESSDENIED, u"HXLOV_TOKEN holds no logon token");
    auto list = create<ILOVDataSource>(CLSID_VELOVDataSource);
    // For this class the definition is the CUID as text, not a query object.
    throwIfFailed(list->put_Definition(CComVariant(bstr(cuid))));
    throwIfFailed(list->put_EnterpriseToken(bstr(token)));
    return list;
}

/// A context has its nodes in the order of the schema's levels, whatever the order of the choices.
CComPtr<ILOVContext> makeContext(ILOVDataSource* list, Choices choices) {
    auto context = create<ILOVContext>(CLSID_LOVContext);
    std::vector<CComPtr<ILOVField>> seen;  // A file can hold a schema that runs in a circle.
    // The walk follows get_Child from the outermost level inwards and ends at a level without a
    // child or at one met before.
    for (auto level = get(list, &ILOVDataSource::get_Schema); level && std::ranges::count(seen, level) == 0;
         level = get(level, &ILOVField::get_Child)) {
        seen.push_back(level);
        const CComBSTR name = get(level, &ILOVField::get_Name);
        if (!get(level, &ILOVField::get_Field)) throwError(E_POINTER, concat(name.view(), u" has no <Field>"));
        // Extracting takes the choice out of this function's own copy, so what is left after the
        // loop matched no level. With choices for Country and Town and the levels Country and
        // Type, Town remains and is named in the error.
        const auto choice = choices.extract(toUtf8(name.view()));
        if (!choice) continue;

        const auto values = create<IOHXValues>(CLSID_EngineValues);
        for (const std::string& value : choice.mapped()) throwIfFailed(values->Add(CComVariant(bstr(value))));
        const auto node = create<ILOVNode>(CLSID_LOVNode);
        throwIfFailed(node->put_Name(name));
        throwIfFailed(node->put_Values(values));
        throwIfFailed(context->AddNode(node));
    }
    if (!choices.empty()) throwError(E_INVALIDARG, u"The list has no level " + toUtf16(choices.begin()->first));
    return context;
}

/// Asks until nothing is missing any more.
CComPtr<IOHXCursor> getValues(ILOVDataSource* list, ILOVContext* context, const std::vector<std::string>& fields) {
    const auto names = create<IOHXStrings>(CLSID_Strings);
    for (const std::string& field : fields) throwIfFailed(names->Add(bstr(field)));

    CComPtr<IOHXCursor> cursor;
    HRESULT hr = S_OK;
    // Each round hands the missing prompts to askUser and gives the answers back, and the prompts
    // return as long as something is still missing. The loop cannot spin without a person, since
    // askUser throws when the input ends or when there is nothing it may ask.
    while ((hr = list->GetValues(context, names, cursor.put())) == kMissingInformation) {
        const auto groups = get(list, &ILOVDataSource::GetMissingInfo);
        askUser(groups);
        throwIfFailed(list->SetMissingInfo(groups));
    }
    // A failure other than missing information also leaves the loop, and is thrown here.
    throwIfFailed(hr);
    return cursor;
}

/// The text by which a context selects the value, with the characters that separate fields and records escaped.
void print(const VARIANT& value) {
    // A null leaves its field empty, so in the output it looks the same as an empty text.
    if (value.vt == VT_NULL) return;
    if (value.vt == VT_BOOL) {
        std::cout << (value.boolVal ? "True" : "False");
        return;
    }
    // Going byte by byte is enough, since no byte of a longer UTF-8 sequence equals one of these
    // characters. The backslash is doubled so that a backslash and a t in the value can be told
    // from an escaped tab.
    for (const char c : toUtf8(viewOf(changeType(value, VT_BSTR).bstrVal))) {
        switch (c) {
            case '\t': std::cout << "\\t"; break;
            case '\n': std::cout << "\\n"; break;
            case '\r': std::cout << "\\r"; break;
            case '\\': std::cout << "\\\\"; break;
            default: std::cout << c;
        }
    }
}

void printRecords(IOHXCursor* cursor) {
    throwIfFailed(cursor->MoveFirst());
    // MoveNext tells whether there is a further record. The test of std::cout ends the loop early
    // once the reader of a pipe has gone, rather than fetching the rest for nothing.
    for (bool more = !get(cursor, &IOHXCursor::get_IsEOF); more && std::cout;
         more = get(cursor, &IOHXCursor::MoveNext)) {
        const char* separator = "";
        for (const CComVariant& value : items(get(cursor, &IOHXCursor::get_CurrentRecord))) {
            // The exchange yields the old separator and leaves a tab for the next field, so the
            // first field has nothing in front of it.
            std::cout << std::exchange(separator, "\t");
            print(value);
        }
        std::cout << '\n';
    }
    // Output is buffered, so a failed write may show only at the flush. With SIGPIPE ignored, a
    // closed pipe ends up here as an ordinary error.
    if (!std::cout.flush()) throwError(E_FAIL, u"Cannot write to the standard output");
}

}  // namespace

int main(int argc, char** argv) try {
    const std::optional<Arguments> arguments = parseArguments({argv + 1, argv + argc});
    if (!arguments || arguments->help) {
        (arguments ? std::cout : std::cerr) << kUsage;
        return arguments ? 0 : 2;
    }
    std::signal(SIGPIPE, SIG_IGN);  // A closed pipe must not end the host before it has stopped its server.

    // Declared before the list, so it is destroyed after it, when the pointers to objects have
    // been released.
    const Apartment apartment;
    // parseArguments has to leave either report or cuid set, and report goes first when both are.
    const auto list = arguments->report ? loadSavedList(*arguments->report) : openRepositoryList(*arguments->cuid);
    // makeContext runs before getValues, so a choice for an unknown level is refused before anyone
    // is asked anything.
    printRecords(getValues(list, makeContext(list, arguments->choices), arguments->fields));
    return 0;
} catch (const _com_error& error) {
    std::cerr << "lovquery: " << toUtf8(error.text()) << '\n';
    return 1;
} catch (const std::exception& error) {
    std::cerr << "lovquery: " << error.what() << '\n';
    return 1;
}
