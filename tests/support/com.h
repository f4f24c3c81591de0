// COM in tests. The main thread is in the multithreaded apartment from the start.

#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>

#include "com/activation.h"
#include "com/object.h"
#include "win32/text.h"

/// Compares result codes, and on a mismatch shows them in hexadecimal with the error's description.
#define EXPECT_HR(actual, expected) EXPECT_TRUE(::hxlov::test::hasResult(actual, expected))
#define ASSERT_HR(actual, expected) ASSERT_TRUE(::hxlov::test::hasResult(actual, expected))
#define EXPECT_OK(call) EXPECT_HR(call, S_OK)
#define ASSERT_OK(call) ASSERT_HR(call, S_OK)

void PrintTo(const CComBSTR& text, std::ostream* out);
void PrintTo(const CComVariant& value, std::ostream* out);
template <class T>
void PrintTo(const CComPtr<T>& object, std::ostream* out) {
    *out << static_cast<const void*>(object.get());
}

namespace hxlov::test {

::testing::AssertionResult hasResult(HRESULT actual, HRESULT expected);

/// Takes the error information off this thread and gives its description; empty when there is none.
std::string takeErrorDescription();

/// Registers built components in this process's home: registerComponents({"hxlov", "hxengine"}).
void registerComponents(std::initializer_list<std::string_view> names);

/// Stands in for the class `clsid` for the life of the object. `create` may throw the failure to be reported.
class ScriptedClass {
public:
    ScriptedClass(REFCLSID clsid, std::function<CComPtr<IUnknown>()> create);
    ScriptedClass(const ScriptedClass&) = delete;
    ScriptedClass& operator=(const ScriptedClass&) = delete;
    ~ScriptedClass();

private:
    DWORD m_cookie = 0;
};

}  // namespace hxlov::test
