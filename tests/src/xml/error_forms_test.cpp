#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "diagnostics/report_error.h"
#include "dom_fixture.h"
#include "hxlov/lov.h"
#include "password/key.h"
#include "password/scrambler.h"
#include "password/six_bit_text.h"
#include "specimen/specimen.h"
#include "support/registry.h"
#include "xml/element_values.h"
#include "xml/elements.h"
#include "xml/nesting.h"
#include "xml/type_names.h"

namespace hxlov {
namespace {

constexpr CLSID CLSID_Refuser = "5B0E7C1D-93A4-4F62-B1D8-2C6E0A9F3E57"_guid;

struct Described {
    std::u16string description;
    GUID guid = CLSID_VELOVDataSource;
    std::u16string source = kErrorSource;
};

struct Case {
    const char* operation;
    std::function<void()> run;
    HRESULT expected;
    std::optional<Described> described;  ///< None: the thread holds no error information after the failure.
};

/// Fails without describing it.
class SilentCreator final : public ComObject<IXmlObjectCreator> {
public:
    HRESULT CreateInstance(BSTR, BSTR, REFIID, void**) override { return E_ACCESSDENIED; }
};

/// Fails without describing it: to save or load itself, and to give its class name when it is told to.
class SilentObject final : public ComObject<IXmlSerializable> {
public:
    explicit SilentObject(HRESULT naming = S_OK) : m_naming(naming) {}

    HRESULT GetInterfaces(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT GetClassName(BSTR* name) override {
        return SUCCEEDED(m_naming) ? copyOut(CComBSTR(u"Silent"), name) : m_naming;
    }
    HRESULT SaveToElement(IXMLDOMNode*, LONG, IXmlSerializationContext*) override { return E_ACCESSDENIED; }
    HRESULT LoadFromElement(IXMLDOMNode*, IXmlSerializationContext*) override { return E_ACCESSDENIED; }
    HRESULT GetReservedValue(LONG*) override { return E_NOTIMPL; }

private:
    const HRESULT m_naming;
};

/// Saves nothing, and leaves a description on the thread although it succeeds.
class ChattyObject final : public ComObject<IXmlSerializable> {
public:
    HRESULT GetInterfaces(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT GetClassName(BSTR* name) override { return copyOut(CComBSTR(u"Chatty"), name); }
    HRESULT SaveToElement(IXMLDOMNode*, LONG, IXmlSerializationContext*) override {
        return setComErrorInfo(S_OK, GUID_NULL, u"Test.Chatty", u"All is well.");
    }
    HRESULT LoadFromElement(IXMLDOMNode*, IXmlSerializationContext*) override { return E_NOTIMPL; }
    HRESULT GetReservedValue(LONG*) override { return E_NOTIMPL; }
};

/// Declines every call without describing it, but for an object's id: then it runs out of memory, and says so.
class SilentContext final : public ComObject<IXmlSerializationContext> {
public:
    HRESULT GetObjectID(IUnknown*, LONG*) override {
        return setComErrorInfo(E_OUTOFMEMORY, GUID_NULL, u"Test.Context", u"The context is full.");
    }
    HRESULT GetObjectByID(LONG, IUnknown**) override { return E_ACCESSDENIED; }
    HRESULT SetObjectID(LONG, IUnknown*) override { return E_ACCESSDENIED; }
    HRESULT get_Flags(LONG*) override { return E_ACCESSDENIED; }
    HRESULT put_Flags(LONG) override { return E_ACCESSDENIED; }
    HRESULT get_ObjectCreator(IXmlObjectCreator**) override { return E_ACCESSDENIED; }
    HRESULT put_ObjectCreator(IXmlObjectCreator*) override { return E_ACCESSDENIED; }
    HRESULT GetContentID(IUnknown*, LONG*) override { return E_ACCESSDENIED; }
    HRESULT GetObjectByContentID(LONG, IUnknown**) override { return E_ACCESSDENIED; }
    HRESULT RegisterObject(LONG, IUnknown*) override { return E_ACCESSDENIED; }
    HRESULT get_Version(BSTR*) override { return E_ACCESSDENIED; }
    HRESULT put_Version(BSTR) override { return E_ACCESSDENIED; }
};

/// Refuses to be written without describing it.
class SilentStream final : public ComObject<IStream> {
public:
    HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_ACCESSDENIED; }
    HRESULT Seek(LONGLONG, DWORD, ULONGLONG*) override { return E_NOTIMPL; }
    HRESULT SetSize(ULONGLONG) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
};

/// An element that answers no question about its interfaces: its QueryInterface fails with `failure`, and describes it
/// when it is given a description. Its first child is itself. It lives on the stack, so it counts no references.
class RefusingNode final : public IXMLDOMElement {
public:
    explicit RefusingNode(HRESULT failure, LPCOLESTR description = nullptr) noexcept
        : m_failure(failure), m_description(description) {}

    HRESULT QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return m_description ? setComErrorInfo(m_failure, GUID_NULL, u"Test.Node", m_description) : m_failure;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT get_nodeName(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_childNodes(IXMLDOMNodeList**) override { return E_NOTIMPL; }
    HRESULT get_firstChild(IXMLDOMNode** child) override {
        *child = this;
        return S_OK;
    }
    HRESULT get_nextSibling(IXMLDOMNode**) override { return E_NOTIMPL; }
    HRESULT insertBefore(IXMLDOMNode*, IXMLDOMNode*, IXMLDOMNode**) override { return E_NOTIMPL; }
    HRESULT appendChild(IXMLDOMNode*, IXMLDOMNode**) override { return E_NOTIMPL; }
    HRESULT get_ownerDocument(IXMLDOMDocument**) override { return E_NOTIMPL; }
    HRESULT get_xml(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_tagName(BSTR*) override { return E_NOTIMPL; }
    HRESULT getAttribute(LPCOLESTR, VARIANT*) override { return E_NOTIMPL; }
    HRESULT setAttribute(LPCOLESTR, VARIANT) override { return E_NOTIMPL; }

private:
    const HRESULT m_failure;
    const LPCOLESTR m_description;
};

/// Saves and loads itself, but answers no question about its interfaces, not even for IUnknown, and says why. It lives
/// on the stack, so it counts no references.
class Faceless final : public IXmlSerializable {
public:
    HRESULT QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return setComErrorInfo(E_FAIL, GUID_NULL, u"Test.Faceless", u"I have no face.");
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT GetInterfaces(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT GetClassName(BSTR* name) override { return copyOut(CComBSTR(u"Faceless"), name); }
    HRESULT SaveToElement(IXMLDOMNode*, LONG, IXmlSerializationContext*) override { return S_OK; }
    HRESULT LoadFromElement(IXMLDOMNode*, IXmlSerializationContext*) override { return S_OK; }
    HRESULT GetReservedValue(LONG*) override { return E_NOTIMPL; }
};

/// Gives the same object for every type.
class FacelessCreator final : public ComObject<IXmlObjectCreator> {
public:
    explicit FacelessCreator(Faceless& object) : m_object(object) {}

    HRESULT CreateInstance(BSTR, BSTR, REFIID, void** object) override {
        *object = &m_object;
        return S_OK;
    }

private:
    Faceless& m_object;
};

/// Refuses to end an element without describing it, and answers every other call with `writes`.
class SilentWriter final : public ComObject<IXmlWriter> {
public:
    explicit SilentWriter(HRESULT writes = E_ACCESSDENIED) : m_writes(writes) {}

    HRESULT StartElement(LPCWSTR, Context*, LONG) override { return m_writes; }
    HRESULT EndElement(LPCWSTR, Context*) override { return E_ACCESSDENIED; }
    HRESULT WriteObject(LPCWSTR, IHXXmlSerializer*, Context*, LONG) override { return m_writes; }
    HRESULT WriteString(LPCWSTR, BSTR, Context*, LONG) override { return m_writes; }
    HRESULT WriteLong(LPCWSTR, LONG, Context*, LONG) override { return m_writes; }
    HRESULT WriteULong(LPCWSTR, ULONG, Context*, LONG) override { return m_writes; }
    HRESULT WriteDouble(LPCWSTR, double, Context*, LONG) override { return m_writes; }
    HRESULT WriteBool(LPCWSTR, VARIANT_BOOL, Context*, LONG) override { return m_writes; }
    HRESULT WriteVariant(LPCWSTR, VARIANT, Context*, LONG) override { return m_writes; }
    HRESULT WriteString2(LPCWSTR, BSTR, Context*, LONG) override { return m_writes; }
    HRESULT WriteStringItem(LPCWSTR, BSTR, LONG, Context*, LONG) override { return m_writes; }
    HRESULT WriteObjectItem(LPCWSTR, IHXXmlSerializer*, LONG, Context*, LONG) override { return m_writes; }

private:
    const HRESULT m_writes;
};

class ErrorForms : public test::DomTest {
protected:
    static void SetUpTestSuite() {
        DomTest::SetUpTestSuite();
        test::registerComponents({"hxlov"});
    }

    const test::ScriptedClass m_refuser{CLSID_Refuser, []() -> CComPtr<IUnknown> {
                                            throwError(E_ACCESSDENIED, u"The refuser refuses.", u"Test.Refuser");
                                        }};
    const test::ScopedRegistryValue m_progId{HKEY_CLASSES_ROOT, u"Test.Refuser\\CLSID", u"", toText(CLSID_Refuser)};
};

/// Loads a document while every document class gives an object that is no document.
void loadWithoutDocuments() {
    std::vector<std::unique_ptr<test::ScriptedClass>> standIns;
    for (const CLSID& clsid :
         {CLSID_DOMDocument40, CLSID_DOMDocument30, CLSID_DOMDocument26, CLSID_FreeThreadedDOMDocument40,
          CLSID_FreeThreadedDOMDocument30, CLSID_DOMFreeThreadedDocument}) {
        standIns.push_back(std::make_unique<test::ScriptedClass>(clsid, [] { return make<SilentCreator>(); }));
    }
    LoadFromXmlString(make<SilentObject>(), nullptr, CComBSTR(u"<o/>"));
}

/// A new data source of the class, as its interface I.
template <class I>
CComPtr<I> newSource(REFCLSID clsid) {
    return query<I>(create<ILOVDataSource>(clsid));
}

void saveIntoRefusingNode(REFCLSID clsid) {
    RefusingNode node(E_FAIL);
    throwIfFailed(newSource<IXmlSerializable>(clsid)->SaveToElement(&node, 0, nullptr));
}

void loadFromRefusingNode(REFCLSID clsid) {
    RefusingNode node(E_FAIL);
    throwIfFailed(newSource<IXmlSerializable>(clsid)->LoadFromElement(&node, nullptr));
}

void serializeIntoSilentWriter(REFCLSID clsid) {
    throwIfFailed(newSource<IHXXmlSerializer>(clsid)->Serialize(make<SilentWriter>(), nullptr));
}

void pushIntoField(REFCLSID clsid, IUnknown* object) {
    throwIfFailed(newSource<IXmlEventHandler>(clsid)->SetObjectProperty(u"Field", object));
}

void createByProgId(LPCWSTR typeName, REFIID iid = IUnknown::kIid) {
    CComPtr<IUnknown> object;
    CreateObjectByProgID(typeName, nullptr, iid, object.putVoid());
}

TEST_F(ErrorForms, OnlyTheModulesOwnChecksDescribeAFailure) {
    const std::u16string badKey =
        concat(u"The password key in ", kPasswordKeyPath, u" lacks the value PasswordMaskTable.");
    const Case cases[] = {
        {"VariantTypeName", [] { WriteVariantValue(parse(u"<v/>"), CComVariant(LONGLONG{1}), nullptr); }, E_UNEXPECTED,
         std::nullopt},
        {"VariantTypeFromName", [] { ReadVariantValue(parse(u"<v VariantType='Long'>1</v>"), nullptr, nullptr); },
         E_UNEXPECTED, std::nullopt},
        {"WritePasswordText", [] { WritePasswordText(parse(u"<p/>"), u"\xD800"); }, E_OUTOFMEMORY, std::nullopt},
        {"CreateObjectByProgID, unknown name", [] { createByProgId(u"Test.Nobody"); }, CO_E_CLASSSTRING, std::nullopt},
        {"CreateObjectByProgID, class without the interface",
         [] { createByProgId(u"HXEngine.MemoryStream", IXmlSerializable::kIid); }, E_NOINTERFACE, std::nullopt},
        {"object read, class without the interface",
         [] {
             ReadVariantValue(parse(u"<v VariantType='Object' xsi:type='HXEngine.MemoryStream'/>"), nullptr, nullptr);
         },
         E_NOINTERFACE, std::nullopt},
        {"creator, silent", [] { CreateSerializableObject(make<SilentCreator>(), CComBSTR(u"Any"), nullptr); },
         E_ACCESSDENIED, std::nullopt},
        {"object's save, silent", [] { WriteObjectToElement(parse(u"<o/>"), make<SilentObject>(), nullptr); },
         E_ACCESSDENIED, std::nullopt},
        {"object's load, silent", [] { LoadIntoObject(make<SilentObject>(), nullptr, parse(u"<o/>")); }, E_ACCESSDENIED,
         std::nullopt},
        {"class name, silent",
         [] { WriteObjectToElement(parse(u"<o/>"), make<SilentObject>(E_ACCESSDENIED), nullptr); }, E_ACCESSDENIED,
         std::nullopt},
        {"context's flags, silent", [] { WriteVersionAttribute(parse(u"<o/>"), make<SilentContext>(), u"2"); },
         E_ACCESSDENIED, std::nullopt},
        {"context's flags for absent values, silent",
         [] { WriteStringProperty(parse(u"<o/>"), u"Name", BSTR{}, make<SilentContext>()); }, E_ACCESSDENIED,
         std::nullopt},
        {"root's class name, silent", [] { SaveToXmlString(make<SilentObject>(E_ACCESSDENIED), nullptr); },
         E_ACCESSDENIED, std::nullopt},
        {"context short of memory",
         [] { WriteObjectToElement(parse(u"<o/>"), make<SilentObject>(), make<SilentContext>()); }, E_OUTOFMEMORY,
         Described{u"The context is full.", GUID_NULL, u"Test.Context"}},
        {"document's save, silent stream", [] { SaveToStream(make<ChattyObject>(), nullptr, make<SilentStream>()); },
         E_ACCESSDENIED, std::nullopt},
        {"document class without the interface", loadWithoutDocuments, E_NOINTERFACE, std::nullopt},
        {"VELOVDataSource's save, silent node", [] { saveIntoRefusingNode(CLSID_VELOVDataSource); }, E_FAIL,
         std::nullopt},
        {"ReportLOVDataSource's save, silent node", [] { saveIntoRefusingNode(CLSID_ReportLOVDataSource); }, E_FAIL,
         std::nullopt},
        {"VELOVDataSource's load, silent node", [] { loadFromRefusingNode(CLSID_VELOVDataSource); }, E_FAIL,
         std::nullopt},
        {"ReportLOVDataSource's load, silent node", [] { loadFromRefusingNode(CLSID_ReportLOVDataSource); }, E_FAIL,
         std::nullopt},
        {"object's identity, described",
         [] {
             Faceless object;
             WriteObjectToElement(parse(u"<o/>"), &object, make<SilentContext>());
         },
         E_FAIL, Described{u"I have no face.", GUID_NULL, u"Test.Faceless"}},
        {"created object's identity, described",
         [] {
             Faceless object;
             ReadObjectFromElement(parse(u"<o xsi:type='Faceless'/>"), make<FacelessCreator>(object),
                                   make<SilentContext>());
         },
         E_FAIL, Described{u"I have no face.", GUID_NULL, u"Test.Faceless"}},
        {"read object's identity, described",
         [] {
             Faceless object;
             ReadVariantValue(parse(u"<v VariantType='Object' xsi:type='Faceless'/>"), make<FacelessCreator>(object),
                              nullptr);
         },
         E_FAIL, Described{u"I have no face.", GUID_NULL, u"Test.Faceless"}},
        // The class's routine runs without an element, and what it throws is the result.
        {"a node that is no element",
         [] {
             RefusingNode node(E_NOINTERFACE);
             throwIfFailed(make<test::Specimen>()->SaveToElement(&node, 0, nullptr));
         },
         E_NOTIMPL, std::nullopt},
        {"VELOVDataSource's members, silent writer", [] { serializeIntoSilentWriter(CLSID_VELOVDataSource); },
         E_ACCESSDENIED, std::nullopt},
        {"ReportLOVDataSource's members, silent writer", [] { serializeIntoSilentWriter(CLSID_ReportLOVDataSource); },
         E_ACCESSDENIED, std::nullopt},
        {"end of a wrapper, silent writer",
         [] { throwIfFailed(make<test::Specimen>()->Serialize(make<SilentWriter>(S_OK), nullptr)); }, E_ACCESSDENIED,
         std::nullopt},
        {"node's kind, described",
         [] {
             RefusingNode node(E_FAIL, u"The node is broken.");
             FindChildElement(&node, u"Any");
         },
         E_FAIL, Described{u"The node is broken.", GUID_NULL, u"Test.Node"}},
        {"context's interface, described",
         [] {
             RefusingNode context(E_FAIL, u"The node is broken.");
             LoadIntoObject(make<SilentObject>(), &context, parse(u"<o/>"));
         },
         E_FAIL, Described{u"The node is broken.", GUID_NULL, u"Test.Node"}},
        {"pushed object's interface, described",
         [] {
             RefusingNode object(E_FAIL, u"The node is broken.");
             pushIntoField(CLSID_VELOVDataSource, &object);
         },
         E_FAIL, Described{u"The node is broken.", GUID_NULL, u"Test.Node"}},
        {"interface list, no room for it",
         [] {
             ULONG count = 0;
             throwIfFailed(make<test::Specimen>()->GetInterfaces(&count, nullptr));
         },
         E_POINTER, std::nullopt},
        {"members, no writer", [] { throwIfFailed(make<test::Specimen>()->Serialize(nullptr, nullptr)); }, E_INVALIDARG,
         std::nullopt},
        {"property kind, no room for it",
         [] { throwIfFailed(make<test::Specimen>()->GetPropertyKind(u"Tiny", 0, nullptr)); }, E_POINTER, std::nullopt},
        {"CreateObjectByProgID, refusing class", [] { createByProgId(u"Test.Refuser"); }, E_ACCESSDENIED,
         Described{u"The refuser refuses.", GUID_NULL, u"Test.Refuser"}},
        {"date written", [] { WriteVariantValue(parse(u"<v/>"), CComVariant::fromDate(1e9), nullptr); },
         DISP_E_TYPEMISMATCH, Described{u"xmlutil The date is out of range."}},
        {"date read", [] { ReadVariantValue(parse(u"<v xsi:type='dateTime'>soon</v>"), nullptr, nullptr); },
         DISP_E_TYPEMISMATCH, Described{u"xmlutil \"soon\" is not a date."}},
        {"cycle", [] { refuseCycles(parse(u"<a id='1'><b><c id='1'/></b></a>")); }, E_INVALIDARG,
         Described{u"xmlutil The element <c> closes a cycle."}},
        {"nesting",
         [] {
             std::vector<std::unique_ptr<NestingLevel>> levels;
             for (int i = 0; i <= kMaxObjectNesting; ++i) levels.push_back(std::make_unique<NestingLevel>());
         },
         kNestedTooDeeply, Described{u"xmlutil The objects are nested too deeply, or one of them contains itself."}},
        {"password key",
         [] {
             const test::ScopedRegistryValue period(HKEY_LOCAL_MACHINE, kPasswordKeyPath, u"P", u"0");
             scramblePassword("abcd");
         },
         kBadPasswordKey, Described{u"password " + badKey}},
        {"scrambler", [] { scramblePassword(std::string(kMaxSixBitPayload + 1, 'a')); }, E_INVALIDARG,
         Described{u"password The password is too long."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        setComErrorInfo(E_FAIL, GUID_NULL, u"stale", u"stale");
        EXPECT_HR(comMethod(c.run), c.expected);
        CComPtr<IErrorInfo> info;
        GetErrorInfo(0, info.put());
        if (!c.described) {
            EXPECT_FALSE(info) << toUtf8(get(info, &IErrorInfo::GetDescription).view());
            continue;
        }
        EXPECT_TRUE(info);
        if (!info) continue;
        EXPECT_EQ(get(info, &IErrorInfo::GetGUID), c.described->guid);
        EXPECT_EQ(toUtf8(get(info, &IErrorInfo::GetSource).view()), toUtf8(c.described->source));
        EXPECT_EQ(toUtf8(get(info, &IErrorInfo::GetDescription).view()), toUtf8(c.described->description));
    }
}

}  // namespace
}  // namespace hxlov
