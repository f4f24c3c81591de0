// A reply carries every out parameter, also when the call has failed, so none may be left unset.

#pragma once

#include <omniORB4/CORBA.h>

#include <type_traits>

namespace hxlov::servant {

/// Sets an out parameter of any type to zero, or to an empty text, sequence or record.
template <typename Out>
void makeBlank(Out& result) {
    if constexpr (std::is_same_v<Out, CORBA::WString_out>) {
        result = CORBA::wstring_dup(L"");
    } else if constexpr (requires { result.ptr(); }) {
        result = new std::remove_cvref_t<decltype(*result.ptr())>();
    } else {
        result = {};
    }
}

}  // namespace hxlov::servant
