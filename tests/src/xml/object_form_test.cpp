#include "dom_fixture.h"
#include "support/registry.h"
#include "support/small_stack.h"
#include "xml/elements.h"
#include "xml/nesting.h"
#include "xml/type_names.h"

namespace hxlov {
namespace {

constexpr CLSID CLSID_Link = "0D7B1A66-52C3-4E0B-8F41-7A9E3C25B1D4"_guid;

/// A named object with one other object as a property and one in a VARIANT.
class Link final : public ComObject<IXmlSerializable> {
public:
    HRESULT GetInterfaces(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT GetReservedValue(LONG*) override { return E_NOTIMPL; }
    HRESULT GetClassName(BSTR* className) override { return copyOut(CComBSTR(u"Test.Link"), className); }

    HRESULT SaveToElement(IXMLDOMNode* node, LONG, IXmlSerializationContext* context) override {
        return comMethod([&] {
            const auto element = query<IXMLDOMElement>(node);
            WriteVersionAttribute(element, context, u"2");
            WriteStringProperty(element, u"Name", name, context);
            WriteObjectProperty(element, u"Next", next, context);
            if (extra.vt != VT_EMPTY) WriteVariantProperty(element, u"Extra", extra, context);
        });
    }

    HRESULT LoadFromElement(IXMLDOMNode* node, IXmlSerializationContext* context) override {
        return comMethod([&] {
            const auto element = query<IXMLDOMElement>(node);
            name = ReadStringProperty(element, u"Name");
            next = ReadObjectProperty(element, u"Next", nullptr, context);
            extra = ReadVariantProperty(element, u"Extra", nullptr, context);
        });
    }

    CComBSTR name;
    CComPtr<IXmlSerializable> next;
    CComVariant extra;
};

Link& asLink(IXmlSerializable* object) { return static_cast<Link&>(*required(object)); }

CComPtr<Link> link(LPCWSTR name, IXmlSerializable* next = nullptr) {
    auto result = make<Link>();
    result->name = CComBSTR(name);
    result->next = next;
    return result;
}

CComPtr<Link> chain(int length) {
    CComPtr<Link> head;
    while (length-- > 0) head = link(nullptr, head);
    return head;
}

/// Answers with `result`, and makes a Link when that is a success.
class Creator final : public ComObject<IXmlObjectCreator> {
public:
    explicit Creator(HRESULT result) : m_result(result) {}

    HRESULT CreateInstance(BSTR typeName, BSTR version, REFIID iid, void** object) override {
        asked = concat(viewOf(typeName), u"/", viewOf(version));
        return FAILED(m_result) ? m_result : make<Link>()->QueryInterface(iid, object);
    }

    std::u16string asked;

private:
    HRESULT m_result;
};

class ObjectForm : public test::DomTest {
protected:
    const test::ScriptedClass m_class{CLSID_Link, [] { return make<Link>(); }};
    const test::ScopedRegistryValue m_progId{HKEY_CLASSES_ROOT, u"Test.Link.2\\CLSID", u"", toText(CLSID_Link)};
};

TEST_F(ObjectForm, ASavedDocumentIsLegibleAndLoadsAgain) {
    const auto stream = make<MemoryStream<>>();
    SaveToStream(link(u"a", link(u"b")), nullptr, stream->unknown());
    EXPECT_EQ(stream->bytes(), R"(<Test.Link version="2" xmlns="urn:halvex-reports:report")"
                               R"( xmlns:xsd="http://www.w3.org/2001/XMLSchema")"
                               R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:type="Test.Link">
  <Name>a</Name>
  <Next version="2" xsi:type="Test.Link">
    <Name>b</Name>
    <Next/>
  </Next>
</Test.Link>
)");

    ASSERT_OK(stream->Seek(0, STREAM_SEEK_SET, nullptr));
    const auto loaded = make<Link>();
    LoadFromSource(loaded, nullptr, stream->unknown());
    EXPECT_EQ(loaded->name, u"a");
    EXPECT_EQ(asLink(loaded->next).name, u"b");
    EXPECT_FALSE(asLink(loaded->next).next);

    LoadFromDocument(loaded, nullptr, CreateDomDocument());
    EXPECT_EQ(loaded->name, u"a");
    EXPECT_HR(comMethod([&] { LoadFromXmlString(loaded, nullptr, CComBSTR(u"<a>")); }), kMalformedXml);
}

TEST_F(ObjectForm, SharedObjectsAndCyclesKeepTheirIdentity) {
    const auto inner = link(u"inner");
    inner->next = inner;
    const auto top = link(u"top", inner);
    top->extra = CComVariant(inner->unknown());
    const CComBSTR xml = SaveToXmlString(top, context(xmlShareContent | xmlKeepVersion));
    inner->next = nullptr;
    EXPECT_EQ(xml.view().find(u"inner"), xml.view().rfind(u"inner"));
    EXPECT_EQ(xml.view().find(u"version"), xml.view().rfind(u"version"));

    const auto loaded = CreateFromXmlString(xml, nullptr, context());
    Link& shared = asLink(asLink(loaded).next);
    EXPECT_EQ(shared.name, u"inner");
    EXPECT_EQ(shared.next.get(), &shared);
    EXPECT_EQ(objectOf(asLink(loaded).extra), shared.unknown());
    shared.next = nullptr;
}

TEST_F(ObjectForm, AKnownIdOrContentIdIsNotReadAgain) {
    const auto books = context();
    const auto read = [&](std::u16string_view attributes) {
        return ReadObjectFromElement(parse(concat(u"<o ", attributes, u"/>")), nullptr, books);
    };
    const auto first = read(u"id='7' xsi:type='Test.Link' version='2'");
    ASSERT_TRUE(first);
    EXPECT_EQ(read(u"id='7' xsi:type='No.Such'"), first);
    EXPECT_EQ(read(u"content-id='7'"), first);
    EXPECT_FALSE(read(u"id='8'"));
    EXPECT_NE(read(u"xsi:type='Test.Link'"), read(u"xsi:type='Test.Link'"));
    EXPECT_HR(comMethod([&] { read(u"id='seven'"); }), DISP_E_TYPEMISMATCH);
}

TEST_F(ObjectForm, TheFirstElementFixesTheDocumentsVersion) {
    const auto written = [](IUnknown* books, LPCWSTR version) {
        const auto element = parse(u"<o/>");
        WriteVersionAttribute(element, books, version);
        return attributeOf(element, u"version");
    };
    const auto keeping = context(xmlKeepVersion);
    EXPECT_EQ(written(keeping, u"2a"), u"2a");
    EXPECT_EQ(written(keeping, u"3"), u"3");
    EXPECT_EQ(written(keeping, u"2A"), nullptr);
    const auto plain = context();
    for (const LPCWSTR version : {u"2", u"2", u"3"}) EXPECT_EQ(written(plain, version), version);
    EXPECT_EQ(get(plain, &IXmlSerializationContext::get_Version), u"3");
    EXPECT_HR(comMethod([] { WriteVersionAttribute(nullptr, nullptr, u"2"); }), E_INVALIDARG);

    const auto fresh = context();
    EXPECT_EQ(ReadVersionAttribute(parse(u"<o version=''/>"), nullptr), nullptr);
    EXPECT_EQ(ReadVersionAttribute(parse(u"<o/>"), fresh), u"1");
    EXPECT_EQ(ReadVersionAttribute(parse(u"<o version='5'/>"), fresh), u"5");
    EXPECT_EQ(ReadVersionAttribute(parse(u"<o/>"), fresh), u"1");
}

TEST_F(ObjectForm, TheCreatorIsAskedBeforeTheProgId) {
    const auto attempt = [](LPCWSTR xml, IXmlObjectCreator* creator, IUnknown* books = nullptr) {
        return comMethod([&] { required(CreateFromXmlString(CComBSTR(xml), creator, books)); });
    };
    constexpr LPCWSTR kRegistered = u"<o xsi:type='Test.Link' version='2'/>";
    EXPECT_OK(attempt(kRegistered, make<Creator>(CLASS_E_CLASSNOTAVAILABLE)));
    EXPECT_HR(attempt(kRegistered, make<Creator>(E_ACCESSDENIED)), E_ACCESSDENIED);
    EXPECT_HR(attempt(u"<o xsi:type='Test.Link' version='3'/>", nullptr), CO_E_CLASSSTRING);

    const auto creator = make<Creator>(S_OK);
    const auto books = context();
    ASSERT_OK(books->put_ObjectCreator(creator));
    EXPECT_OK(attempt(u"<o xsi:type='Other'/>", nullptr, books));
    EXPECT_EQ(toUtf8(creator->asked), "Other/1");

    std::u16string typeName;
    EXPECT_OK(TypeNameFromCLSID(CLSID_DOMDocument30, typeName));
    EXPECT_TRUE(FAILED(TypeNameFromCLSID(CLSID_Link, typeName)));
    EXPECT_EQ(toUtf8(typeName), "Msxml2.DOMDocument");
}

HRESULT saveCycle() {
    const auto loop = link(u"loop");
    loop->next = loop;
    const HRESULT hr = comMethod([&] { SaveToXmlString(loop, nullptr); });
    loop->next = nullptr;
    return hr;
}

HRESULT loadChain(int length) {
    std::u16string xml;
    for (int i = 0; i < length; ++i) xml += u"<Next xsi:type='Test.Link' version='2'>";
    for (int i = 0; i < length; ++i) xml += u"</Next>";
    return comMethod([&] { CreateFromXmlString(CComBSTR(xml), nullptr, nullptr); });
}

TEST_F(ObjectForm, SavingAndLoadingStopAtTheSameDepth) {
    EXPECT_HR(saveCycle(), kNestedTooDeeply);
    EXPECT_HR(comMethod([] { SaveToXmlString(chain(kMaxObjectNesting + 1), nullptr); }), kNestedTooDeeply);
    EXPECT_HR(loadChain(kMaxObjectNesting + 1), kNestedTooDeeply);
    EXPECT_TRUE(CreateFromXmlString(SaveToXmlString(chain(kMaxObjectNesting), nullptr), nullptr, nullptr));
}

TEST_F(ObjectForm, ASmallStackGivesTheErrorSooner) {
    test::onSmallStack([] {
        EXPECT_HR(saveCycle(), kNestedTooDeeply);
        EXPECT_HR(loadChain(2 * kMaxObjectNesting), kNestedTooDeeply);
        EXPECT_OK(loadChain(5));
    });
}

}  // namespace
}  // namespace hxlov
