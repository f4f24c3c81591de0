// How the DOM operations of this folder refuse a missing argument. Only their sources include this.

#pragma once

#include "com/error.h"
#include "diagnostics/log_source.h"
#include "diagnostics/report_error.h"

namespace hxlov {

inline constexpr LogSource kXmlLog{"xmlutil"};
/// What the descriptions of this folder's own errors begin with (reportError).
inline constexpr std::u16string_view kXmlFunction = u"xmlutil";

/// `argument` itself. When it is null, records the assertion and throws `failure`.
template <class T>
T* given(T* argument, const char* assertion, HRESULT failure = E_POINTER,
         LogSource::Location where = LogSource::Location::current()) {
    if (!kXmlLog.assertThat(argument, assertion, where)) throw _com_error(failure);
    return argument;
}

}  // namespace hxlov
