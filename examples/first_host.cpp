/*
 * Sets up a data source, asks it for one column of values and prints a line for each record. The
 * definition and the token are put first; then GetValues takes the names asked for and returns a
 * cursor, which is walked to its end.
 */
#include <iostream>

#include "hxlov/hxlov.h"
#include "win32/text.h"

using namespace hxlov;

// Prints the countries of the list that the repository keeps as "places". The argument is a logon token.
int main(int argc, char** argv) try {
    const Apartment apartment;
    const auto list = create<ILOVDataSource>(CLSID_VELOVDataSource);
    throwIfFailed(list->put_Definition(CComVariant(u"places")));
    throwIfFailed(list->put_EnterpriseToken(CComBSTR(toUtf16(argc > 1 ? argv[1] : ""))));

    const auto names = create<IOHXStrings>(CLSID_Strings);
    throwIfFailed(names->Add(CComBSTR(u"Country")));

    const auto cursor = get(list, &ILOVDataSource::GetValues, nullptr, names);
    for (throwIfFailed(cursor->MoveFirst()); !get(cursor, &IOHXCursor::get_IsEOF); get(cursor, &IOHXCursor::MoveNext)) {
        // Item 0 is the first name added above, here the only one.
        const CComVariant country = get(get(cursor, &IOHXCursor::get_CurrentRecord), &IOHXRecord::get_Item, 0);
        std::cout << toUtf8(viewOf(country.bstrVal)) << '\n';
    }
} catch (const _com_error& error) {
    std::cerr << toUtf8(error.text()) << '\n';
    return 1;
}
