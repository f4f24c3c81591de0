// Engine objects as the bytes of their stream form, which the repository stores and the servant exchanges.
//
// Any thread may call these. Failures are thrown.

#pragma once

#include <string>
#include <string_view>

#include "com/calls.h"
#include "win32/text.h"

namespace hxlov {

std::string toPayload(IUnknown* object);

/// `what` names the content in the description of a failure: "the group path". Objects that form a cycle are
/// E_INVALIDARG.
CComPtr<IUnknown> readPayload(std::string_view bytes, std::u16string_view what);

/// As readPayload; an object that does not answer I is E_INVALIDARG.
template <class I>
CComPtr<I> fromPayload(std::string_view bytes, std::u16string_view what) {
    CComPtr<I> object = tryQuery<I>(readPayload(bytes, what));
    if (!object) throwError(E_INVALIDARG, concat(u"Cannot read ", what, u": the object is of another class"));
    return object;
}

}  // namespace hxlov
