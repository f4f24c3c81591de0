#include <dlfcn.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "com/registration.h"
#include "hxlov/hxlov.h"
#include "hxlov/serialization.h"
#include "lists/lists.h"
#include "support/com.h"
#include "support/log.h"
#include "support/world.h"
#include "win32/library.h"

namespace hxlov {
namespace {

const std::string kModuleFile = test::componentFolder() / "hxlov.so";

std::string classesKey(const std::u16string& key, std::u16string_view name = {}) {
    std::u16string text = u"absent";
    readRegistryText(HKEY_CLASSES_ROOT, key, name, text);
    return toUtf8(text);
}

/// Calls a member through IDispatch, with its arguments in the order of its declaration.
CComVariant invoke(IDispatch* dispatch, LPCOLESTR name, WORD kind, std::vector<CComVariant> arguments = {}) {
    DISPID id = 0;
    throwIfFailed(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
    std::ranges::reverse(arguments);
    DISPID put = DISPID_PROPERTYPUT;
    const UINT named = kind == DISPATCH_PROPERTYPUT;
    DISPPARAMS given{arguments.data(), &put, static_cast<UINT>(arguments.size()), named};
    CComVariant result;
    throwIfFailed(dispatch->Invoke(id, IID_NULL, 0, kind, &given, &result, nullptr, nullptr));
    return result;
}

bool isLoaded() {
    void* handle = dlopen(kModuleFile.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

class Outer final : public ComObject<ISupportErrorInfo> {
public:
    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return E_NOTIMPL; }
};

/// The parameter is the name of a class.
struct Module : testing::TestWithParam<std::string> {
    Module() {
        test::registerComponents({"hxlov"});
        clsid = clsidOf(progId);
    }
    ~Module() override { CoFreeUnusedLibraries(); }

    static CLSID clsidOf(const std::u16string& name) {
        CLSID found{};
        throwIfFailed(CLSIDFromProgID(name.c_str(), &found));
        return found;
    }

    const std::filesystem::path logFile = test::enableLogging();
    const std::u16string progId = u"HXLOV." + toUtf16(GetParam());
    CLSID clsid{};
};

INSTANTIATE_TEST_SUITE_P(, Module, testing::Values("ReportLOVDataSource", "VELOVDataSource"),
                         [](const auto& instance) { return instance.param; });

TEST_P(Module, WritesItsKeysAndRemovesThemAgain) {
    const std::u16string key = u"CLSID\\" + toText(clsid);
    const std::u16string library = u"TypeLib\\" + toText(LIBID_HXLOVLib) + u"\\1.5";
    const std::tuple<std::u16string, std::u16string, std::string> expected[] = {
        {progId, u"", "HXLOV " + GetParam() + " 1.5"},
        {progId + u"\\CurVer", u"", toUtf8(progId) + ".1.5"},
        {progId + u".1.5\\CLSID", u"", toUtf8(toText(clsid))},
        {key + u"\\VersionIndependentProgID", u"", toUtf8(progId)},
        {key + u"\\InprocServer32", u"", kModuleFile},
        {key + u"\\InprocServer32", u"ThreadingModel", "Both"},
        {key + u"\\Version", u"", "11.5"},
        {library, u"", "hxlov Type Library 1.5"},
    };
    for (const auto& [path, name, text] : expected) EXPECT_EQ(classesKey(path, name), text);
    create<ILOVDataSource>(clsid);

    unregisterServer(toUtf16(kModuleFile));
    for (const auto& [path, name, text] : expected) EXPECT_EQ(classesKey(path, name), "absent") << toUtf8(path);
    EXPECT_HR(comMethod([&] { create<ILOVDataSource>(clsid); }), REGDB_E_CLASSNOTREG);
}

TEST_P(Module, AnswersEarlyAndLateBoundCallsAlike) {
    const auto source = create<ILOVDataSource>(clsid);
    const auto dispatch = query<IDispatch>(source);

    ASSERT_OK(source->put_Name(CComBSTR(u"Towns")));
    EXPECT_EQ(invoke(dispatch, u"Name", DISPATCH_PROPERTYGET), CComVariant(u"Towns"));
    invoke(dispatch, u"Name", DISPATCH_PROPERTYPUT, {CComVariant(42)});
    EXPECT_EQ(get(source, &ILOVDataSource::get_Name), u"42");

    const auto clone = query<ILOVDataSource>(objectOf(invoke(dispatch, u"Clone", DISPATCH_METHOD)));
    EXPECT_EQ(get(clone, &ILOVDataSource::get_Name), u"42");
    EXPECT_HR(comMethod([&] { invoke(dispatch, u"reserve11", DISPATCH_METHOD); }), E_NOTIMPL);
}

TEST_P(Module, ALateBoundCopyIsDeepUnlessTheCallerSaysNo) {
    test::registerComponents({"hxengine"});
    const auto source = create<ILOVDataSource>(clsid);
    const auto levels = test::schema({{{"Country", "c.name"}}, {{"Region", "r.name"}}});
    ASSERT_OK(source->put_Schema(levels));
    const auto dispatch = query<IDispatch>(source);

    CComVariant omitted(VT_ERROR);
    omitted.scode = DISP_E_PARAMNOTFOUND;
    const std::tuple<const char*, std::vector<CComVariant>, bool> cases[] = {
        {"left out", {}, true},
        {"not found", {omitted}, true},
        {"true", {CComVariant(true)}, true},
        {"false", {CComVariant(false)}, false},
    };
    for (const auto& [label, flag, deep] : cases) {
        SCOPED_TRACE(label);
        const auto clone = query<ILOVDataSource>(objectOf(invoke(dispatch, u"Clone", DISPATCH_METHOD, flag)));
        const auto target = create<ILOVDataSource>(clsid);
        std::vector arguments{CComVariant(target.get())};
        arguments.insert(arguments.end(), flag.begin(), flag.end());
        invoke(dispatch, u"CopyTo", DISPATCH_METHOD, arguments);

        for (const auto& copy : {clone, target}) {
            const auto copied = get(copy, &ILOVDataSource::get_Schema);
            EXPECT_EQ(copied != levels, deep);
            EXPECT_TRUE(get(levels, &ILOVField::Equals, copied));
        }
    }
}

TEST_P(Module, ListsTheInterfacesOfItsMapInOrderAndAnswersEachOfThem) {
    std::vector expected{ILOVDataSource::kIid,   IDispatch::kIid,        ISupportErrorInfo::kIid,
                         IXmlEventHandler::kIid, IHXXmlSerializer::kIid, IXmlSerializable::kIid};
    if (clsid == CLSID_VELOVDataSource) {
        expected.insert(expected.end(), {IDocumentCreator::kIid, IReportDataSource::kIid, IJavaServerControl::kIid});
    }
    const auto source = query<IXmlSerializable>(create<ILOVDataSource>(clsid));
    ULONG count = 0;
    IID* ids = nullptr;
    ASSERT_OK(source->GetInterfaces(&count, &ids));
    const std::unique_ptr<IID, TaskMemoryDeleter> owner(ids);
    const std::vector listed(ids, ids + count);
    EXPECT_EQ(listed, expected);
    for (const IID& id : listed) {
        CComPtr<IUnknown> answer;
        EXPECT_OK(source->QueryInterface(id, answer.putVoid())) << toUtf8(toText(id));
    }
}

TEST_P(Module, CanBeAggregated) {
    const auto outer = make<Outer>();
    CComPtr<IUnknown> inner;
    EXPECT_HR(CoCreateInstance(clsid, outer->unknown(), CLSCTX_ALL, ILOVDataSource::kIid, inner.putVoid()),
              CLASS_E_NOAGGREGATION);
    ASSERT_OK(CoCreateInstance(clsid, outer->unknown(), CLSCTX_ALL, IID_IUnknown, inner.putVoid()));

    auto source = query<ILOVDataSource>(inner);
    EXPECT_OK(source->put_Name(CComBSTR(u"Towns")));
    EXPECT_EQ(query<IUnknown>(source).get(), outer->unknown());
    EXPECT_EQ(query<IUnknown>(inner), inner);
    EXPECT_FALSE(outer->isUnshared());
    source = nullptr;
    EXPECT_TRUE(outer->isUnshared());
}

TEST_P(Module, StaysLoadedWhileAnObjectOrALockLives) {
    const HMODULE module = LoadLibraryW(toUtf16(kModuleFile).c_str());
    const auto canUnloadNow = reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, "DllCanUnloadNow"));
    const auto getClassObject =
        reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(GetProcAddress(module, "DllGetClassObject"));
    {
        CComPtr<IClassFactory> factory;
        EXPECT_HR(getClassObject(CLSID_lovCursor, IClassFactory::kIid, factory.putVoid()), CLASS_E_CLASSNOTAVAILABLE);
        ASSERT_OK(getClassObject(clsid, IClassFactory::kIid, factory.putVoid()));
        CComPtr<IOHXCursor> wrong;
        EXPECT_HR(factory->CreateInstance(nullptr, IOHXCursor::kIid, wrong.putVoid()), E_NOINTERFACE);
        EXPECT_HR(canUnloadNow(), S_OK);
        factory->LockServer(TRUE);
        EXPECT_HR(canUnloadNow(), S_FALSE);
        factory->LockServer(FALSE);
    }
    auto source = create<ILOVDataSource>(clsid);
    EXPECT_HR(canUnloadNow(), S_FALSE);
    FreeLibrary(module);
    CoFreeUnusedLibraries();
    EXPECT_TRUE(isLoaded());

    source = nullptr;
    EXPECT_HR(canUnloadNow(), S_OK);
    CoFreeUnusedLibraries();
    EXPECT_FALSE(isLoaded());
}

TEST_P(Module, ItsTypeInformationOutlivesIt) {
    const auto type = get(create<IDispatch>(clsid), &IDispatch::GetTypeInfo, 0, 0);
    CoFreeUnusedLibraries();
    ASSERT_FALSE(isLoaded());

    LPCOLESTR member = u"Clone";
    MEMBERID id = 0;
    CComBSTR name, help;
    EXPECT_OK(type->GetIDsOfNames(&member, 1, &id));
    EXPECT_OK(type->GetDocumentation(id, nullptr, help.put()));
    EXPECT_OK(type->GetDocumentation(MEMBERID_NIL, name.put(), nullptr));
    EXPECT_EQ(help, u"method Clone");
    EXPECT_EQ(name, u"ILOVDataSource");
}

TEST_P(Module, AHostsGlobalsMayLetGoAfterItWasDetachedAtExit) {
    const auto host = [&] {
        // Constructed before the module is loaded, so destroyed after the module's own globals.
        static CComPtr<IClassFactory> factory;
        static CComPtr<ILOVDataSource> source;
        throwIfFailed(CoGetClassObject(clsid, CLSCTX_ALL, nullptr, IClassFactory::kIid, factory.putVoid()));
        throwIfFailed(factory->CreateInstance(nullptr, ILOVDataSource::kIid, source.putVoid()));
        std::exit(0);
    };
    EXPECT_EXIT(host(), testing::ExitedWithCode(0), "^$");
}

TEST_P(Module, RefusesNullOutPointersAndDescribesErrorsOfItsMainInterfaceOnly) {
    const auto source = create<ILOVDataSource>(clsid);
    EXPECT_HR(source->get_Name(nullptr), E_POINTER);
    EXPECT_HR(source->get_Description(nullptr), E_POINTER);
    EXPECT_HR(source->get_ClassName(nullptr), E_POINTER);
    EXPECT_HR(source->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    const auto errors = query<ISupportErrorInfo>(source);
    EXPECT_HR(errors->InterfaceSupportsErrorInfo(ILOVDataSource::kIid), S_OK);
    EXPECT_HR(errors->InterfaceSupportsErrorInfo(IDispatch::kIid), S_FALSE);
}

TEST_P(Module, ARefusedCallDoesNotInheritAnEarlierDescription) {
    const auto list = create<ILOVDataSource>(clsid);
    const std::function<HRESULT()> calls[] = {
        [&] { return list->get_Name(nullptr); },
        [&] { return list->put_Definition(CComVariant(LONG{1})); },
        [&] { return list->put_EnterpriseToken(nullptr); },
        [&] { return list->GetValues(nullptr, nullptr, nullptr); },
        [&] { return list->get_Schema(nullptr); },
        [&] { return list->CopyTo(nullptr, VARIANT_TRUE); },
    };
    for (const auto& call : calls) {
        setComErrorInfo(E_FAIL, GUID_NULL, u"", u"Nobody has read this");
        EXPECT_TRUE(FAILED(call()));
        EXPECT_EQ(test::takeErrorDescription(), "") << "call " << &call - calls;
    }
}

TEST_P(Module, WritesToTheRealLogger) {
    const auto source = create<ILOVDataSource>(clsid);
    const bool isReport = clsid == CLSID_ReportLOVDataSource;
    EXPECT_HR(isReport ? source->put_Definition(CComVariant()) : source->GetValues(nullptr, nullptr, nullptr),
              E_POINTER);
    EXPECT_THAT(test::readFile(logFile), testing::ContainsRegex("level 1 " + GetParam() + ".*NULL .*@C" + GetParam()));
}

}  // namespace
}  // namespace hxlov
