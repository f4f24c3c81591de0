#include "specimen/specimen.h"
#include "support/com.h"

namespace hxlov::test {
namespace {

/// Notes each call, and fails from the one for `failingName` on.
class RecordingWriter final : public ComObject<IXmlWriter> {
public:
    std::string calls;
    std::u16string failingName;

    HRESULT StartElement(LPCWSTR name, Context*, LONG) override { return note(name, "{"); }
    HRESULT EndElement(LPCWSTR name, Context*) override { return note(name, "}"); }
    HRESULT WriteObject(LPCWSTR name, IHXXmlSerializer* object, Context*, LONG) override {
        return note(name, object ? ":object" : ":null");
    }
    HRESULT WriteString(LPCWSTR name, BSTR value, Context*, LONG) override { return note(name, ":s", value); }
    HRESULT WriteLong(LPCWSTR name, LONG value, Context*, LONG) override { return note(name, ":l", value); }
    HRESULT WriteULong(LPCWSTR name, ULONG value, Context*, LONG) override { return note(name, ":u", value); }
    HRESULT WriteDouble(LPCWSTR name, double, Context*, LONG) override { return note(name, ":d"); }
    HRESULT WriteBool(LPCWSTR name, VARIANT_BOOL value, Context*, LONG) override { return note(name, ":b", value); }
    HRESULT WriteVariant(LPCWSTR name, VARIANT value, Context*, LONG) override { return note(name, ":v", value.vt); }
    HRESULT WriteString2(LPCWSTR name, BSTR value, Context*, LONG) override { return note(name, ":s2", value); }
    HRESULT WriteStringItem(LPCWSTR name, BSTR, LONG index, Context*, LONG) override {
        return note(name, ":stringItem", index);
    }
    HRESULT WriteObjectItem(LPCWSTR name, IHXXmlSerializer* object, LONG index, Context*, LONG) override {
        return note(name, object ? ":objectItem" : ":nullItem", index);
    }

private:
    HRESULT note(LPCWSTR name, const std::string& what) {
        if (name == failingName) return E_ACCESSDENIED;
        calls += toUtf8(name) + what + " ";
        return S_OK;
    }
    HRESULT note(LPCWSTR name, const std::string& what, BSTR value) {
        return note(name, what + "=" + toUtf8(viewOf(value)));
    }
    HRESULT note(LPCWSTR name, const std::string& what, LONGLONG value) {
        return note(name, what + "=" + std::to_string(value));
    }
};

class PropertyMapTest : public ::testing::Test {
protected:
    HRESULT setText(LPCWSTR path, LPCWSTR text) { return m_specimen->SetStringProperty(path, CComBSTR(text)); }

    const CComPtr<Specimen> m_specimen = make<Specimen>();
    const CComPtr<IUnknown> m_stranger = make<SpecimenCreator>();
};

TEST_F(PropertyMapTest, MembersAreWrittenInMapOrderUntilTheWriterFails) {
    m_specimen->numbers = {-1, 255, -2, 65535, -3, 4, 0.5};
    m_specimen->wideFlag = 256;
    m_specimen->style = 5;
    m_specimen->longs = {7, 8};
    m_specimen->texts = {CComBSTR(u"a")};
    m_specimen->objects = {make<Specimen>(), nullptr};
    m_specimen->values = {CComVariant(1.0)};
    m_specimen->textMap = {{CComBSTR(u"B"), CComBSTR(u"2")}, {CComBSTR(u"a"), CComBSTR(u"1")}};
    m_specimen->objectMap = {
        {CComBSTR(u"i"), nullptr}, {CComBSTR(u"j"), m_stranger}, {CComBSTR(u"k"), make<Specimen>()->unknown()}};

    const auto writer = make<RecordingWriter>();
    ASSERT_OK(m_specimen->Serialize(writer, nullptr));
    EXPECT_EQ(writer->calls,
              "Tiny:l=-1 Byte:u=255 Small:l=-2 Word:u=65535 Number:l=-3 Count:u=4 Real:d "
              "Flag:b=0 WideFlag:b=-1 ComFlag:b=0 Text:s= Text2:s2= Colour:s=Red Style:s=Bold, Under Value:v=0 "
              "Child:null Longs:l=7 Longs:l=8 Texts{ Item:stringItem=-1 Texts} "
              "Objects{ Item:objectItem=-1 Item:nullItem=-1 Objects} Values{ Item:v=5 Values} "
              "Pairs{ Pair{ Name:s=a Value:s=1 Pair} Pair{ Name:s=B Value:s=2 Pair} Pairs} "
              "Entry{ Key:s=k Object:object Entry} Settings{ Settings} ");

    writer->calls.clear();
    writer->failingName = u"Byte";
    EXPECT_HR(m_specimen->Serialize(writer, nullptr), E_ACCESSDENIED);
    EXPECT_EQ(writer->calls, "Tiny:l=-1 ");
    EXPECT_HR(m_specimen->Serialize(nullptr, nullptr), E_INVALIDARG);
}

TEST_F(PropertyMapTest, EachPathHasItsKind) {
    const struct {
        LPCWSTR path;
        XmlValueKind kind;
        HRESULT result = S_OK;
    } cases[] = {
        {u"Word", xmlKindULong},
        {u"Text2", xmlKindString2},
        {u"Child/Name", xmlKindObject},
        {u"Longs/Any", xmlKindLong},
        {u"Texts", xmlKindNone},
        {u"Texts/Item", xmlKindString},
        {u"Pairs", xmlKindString},
        {u"Entry/Key", xmlKindString},
        {u"Entry/Object", xmlKindObject},
        {u"Settings/Setting", xmlKindNone},
        {u"Settings/Setting/Value", xmlKindVariant},
        {u"Chi", xmlKindNone, S_FALSE},
        {u"ChildX", xmlKindNone, S_FALSE},
        {u"child", xmlKindNone, S_FALSE},
        {u"Texts/Item/Deeper", xmlKindNone, S_FALSE},
        {u"Entry/Other", xmlKindNone, S_FALSE},
    };
    for (const auto& [path, expected, result] : cases) {
        SCOPED_TRACE(toUtf8(path));
        XmlValueKind kind = xmlKindDouble;
        EXPECT_HR(m_specimen->GetPropertyKind(path, 0, &kind), result);
        EXPECT_EQ(kind, expected);
        EXPECT_HR(m_specimen->NotifyPropertyHandler(path), result);
    }
}

TEST_F(PropertyMapTest, TheEmptyPathEmptiesOnlyTheContainers) {
    m_specimen->text = CComBSTR(u"kept");
    m_specimen->longs = {1};
    m_specimen->valueMap[CComBSTR(u"k")];
    XmlValueKind kind{};
    ASSERT_OK(m_specimen->GetPropertyKind(nullptr, 0, &kind));
    EXPECT_EQ(kind, xmlKindObject);
    EXPECT_EQ(m_specimen->text, u"kept");
    EXPECT_TRUE(m_specimen->longs.empty() && m_specimen->valueMap.empty());
}

TEST_F(PropertyMapTest, SettersRefuseUnknownPathsWrongKindsAndWrongClasses) {
    EXPECT_HR(setText(u"Nothing", u"x"), E_UNEXPECTED);
    EXPECT_HR(setText(u"", u"x"), E_UNEXPECTED);
    EXPECT_HR(setText(u"Longs", u"x"), E_UNEXPECTED);
    EXPECT_HR(m_specimen->SetLongProperty(u"Text", 1), E_UNEXPECTED);
    EXPECT_HR(m_specimen->SetLongProperty(u"Count", 1), E_UNEXPECTED);
    EXPECT_HR(m_specimen->SetObjectProperty(u"Pairs/Pair/Value", nullptr), E_UNEXPECTED);
    EXPECT_HR(m_specimen->SetObjectProperty(u"Child", m_stranger), E_NOINTERFACE);
    EXPECT_TRUE(*m_specimen == SpecimenValues{});
}

TEST_F(PropertyMapTest, AListKeepsThePlaceOfAnObjectOfTheWrongClass) {
    EXPECT_OK(m_specimen->SetObjectProperty(u"Objects/Item", m_stranger));
    EXPECT_EQ(m_specimen->objects, std::vector<CComPtr<IXmlEventHandler>>(1));
}

TEST_F(PropertyMapTest, AHandlerRefusesAMemberThatIsNotItsOwn) {
    const PropertyName name = SplitMapPropertyPath(u"Pair/[Name,Value]");
    const auto writer = make<RecordingWriter>();
    const ScalarHandler<bool> flags;
    SHORT wide = 0;
    for (const XmlMember& member : {XmlMember{name, &wide, sizeof wide}, XmlMember{name, nullptr, sizeof(bool)}}) {
        EXPECT_HR(comMethod([&] { flags.Load(member, u"", true); }), E_UNEXPECTED);
        EXPECT_HR(comMethod([&] { flags.Save(member, {*writer, nullptr}); }), E_UNEXPECTED);
    }

    const XmlMember keyless{name, &m_specimen->textMap, sizeof(decltype(m_specimen->textMap))};
    EXPECT_HR(comMethod([&] { MapHandler<CComBSTR>().GetKind(keyless, name.keyPath); }), E_UNEXPECTED);
}

TEST_F(PropertyMapTest, ScalarsTakeTheirOwnFormOfAValue) {
    EXPECT_OK(m_specimen->SetLongProperty(u"Tiny", 0x1FF));
    EXPECT_OK(m_specimen->SetBooleanProperty(u"WideFlag", 0x100));
    EXPECT_OK(m_specimen->SetBooleanProperty(u"ComFlag", 1));
    EXPECT_EQ(m_specimen->numbers.tiny, -1);
    EXPECT_EQ(m_specimen->wideFlag, 1);
    EXPECT_EQ(m_specimen->comFlag, VARIANT_TRUE);

    for (const auto* path : {u"Text", u"Text2"}) EXPECT_OK(m_specimen->SetStringProperty(path, CComBSTR({u"a\0b", 3})));
    EXPECT_EQ(m_specimen->text, u"a");
    EXPECT_EQ(m_specimen->text2, u"a");

    for (const auto* text : {u"Blue", u"Mauve"}) EXPECT_OK(setText(u"Colour", text));
    for (const LPCWSTR text : {LPCWSTR{u"Under"}, LPCWSTR{}}) EXPECT_OK(setText(u"Style", text));
    EXPECT_EQ(m_specimen->colour, Colour::Blue);
    EXPECT_EQ(m_specimen->style, 4u);
}

TEST_F(PropertyMapTest, ContainersOfValuesAndObjectsDifferOverNullsAndRepeatedKeys) {
    const auto other = make<Specimen>();
    for (IUnknown* object : {static_cast<IUnknown*>(nullptr), m_stranger.get(), other->unknown()}) {
        EXPECT_OK(m_specimen->SetObjectProperty(u"Values/Item", object));
        EXPECT_OK(setText(u"Entry/Key", u"k"));
        EXPECT_OK(m_specimen->SetObjectProperty(u"Entry/Object", object));
        EXPECT_OK(setText(u"Settings/Setting/Name", u"k"));
        EXPECT_OK(m_specimen->SetObjectProperty(u"Settings/Setting/Value", object));
    }
    EXPECT_EQ(m_specimen->values, (std::vector{CComVariant(m_stranger.get()), CComVariant(other->unknown())}));
    EXPECT_EQ(m_specimen->objectMap.at(CComBSTR(u"k")), m_stranger);
    EXPECT_EQ(m_specimen->valueMap.at(CComBSTR(u"k")), CComVariant(other->unknown()));
}

TEST_F(PropertyMapTest, TheMixInDescribesItsClass) {
    ULONG count = 0;
    IID* ids = nullptr;
    ASSERT_OK(m_specimen->GetInterfaces(&count, &ids));
    const std::unique_ptr<IID, TaskMemoryDeleter> owner(ids);
    EXPECT_EQ(std::vector(ids, ids + count),
              (std::vector{IXmlEventHandler::kIid, IHXXmlSerializer::kIid, IXmlSerializable::kIid}));
    EXPECT_HR(m_specimen->GetInterfaces(nullptr, &ids), E_POINTER);

    EXPECT_EQ(get(m_specimen, &IXmlSerializable::GetClassName), u"Specimen");
    EXPECT_EQ(get(m_specimen, &IHXXmlSerializer::GetVersion), u"2");
    // Without a node the class's routine still runs, and what it throws is the result.
    EXPECT_HR(m_specimen->SaveToElement(nullptr, 0, nullptr), E_NOTIMPL);
}

}  // namespace
}  // namespace hxlov::test
