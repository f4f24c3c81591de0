#include "model/forms.h"

#include <cstring>

#include "password/scrambler.h"
#include "win32/text.h"

namespace hxlov::model {

void Password::write(const XmlOutput& out, LPCWSTR name, const CComBSTR& password) {
    if (password.empty()) return;
    const std::string_view bytes(reinterpret_cast<const char*>(password.get()), SysStringByteLen(password));
    form::String::write(out, name, CComBSTR(toUtf16(scramblePassword(bytes))));
}

void Password::read(const XmlValue& value, CComBSTR& password) {
    const std::string bytes = unscramblePassword(toUtf8(viewOf(valueAs<BSTR>(value))));
    std::u16string text(bytes.size() / sizeof(WCHAR), u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(WCHAR));
    password = CComBSTR(text);
}

}  // namespace hxlov::model
