/*
 * Checks that objects written as XML to a stream come back equal, with shared objects still
 * shared, and that bad objects and bad documents fail with a fitting error. The helper roundTrip
 * does both directions in one go, write keeps the bytes in m_written, and read parses a document
 * into m_read. Specimen is the object with a member of each kind; Scribbler lets a test write
 * whatever it likes, including nonsense. Further tests look at the document's exact text and at
 * the bounds on nesting.
 */
#include <gmock/gmock.h>

#include <bit>
#include <numeric>

#include "com/memory_stream.h"
#include "specimen/specimen.h"
#include "support/com.h"
#include "xml/nesting.h"

namespace hxlov::test {
namespace {

using namespace std::literals;
using ::testing::HasSubstr;

// The cast is valid only when the object really is a Specimen. The pointer owns nothing, so the
// caller must hold a reference for as long as it is used.
Specimen* specimenOf(const auto& object) { return static_cast<Specimen*>(query<IXmlEventHandler>(object).get()); }

// The root takes id 1, so members can point back to it with ref="1", and new objects must use
// other ids.
std::string inRoot(const std::string& members) {
    return R"(<Object type="object" class="Specimen" id="1">)" + members + "</Object>";
}

// Builds from the tail, so the object returned is the head: chainOf(3) has two links, and
// chainOf(0) is null.
CComPtr<Specimen> chainOf(int length) {
    CComPtr<Specimen> head;
    for (int i = 0; i < length; ++i) {
        auto next = make<Specimen>();
        next->child = head;
        head = next;
    }
    return head;
}

/// An object that writes whatever a test wants.
class Scribbler final : public ComObject<IHXXmlSerializer> {
public:
    explicit Scribbler(std::function<HRESULT(IXmlWriter&)> script) : m_script(std::move(script)) {}

    // Claims to be a Specimen, so that whatever a script writes can be read back as one.
    HRESULT GetClassName(BSTR* name) override { return copyOut(u"Specimen"sv, name); }
    HRESULT GetVersion(BSTR* version) override { return copyOut(u"3"sv, version); }
    HRESULT Reserved(LONG) override { return S_OK; }
    HRESULT Serialize(IXmlWriter* writer, IXmlSerializationContext*) override { return m_script(*writer); }

private:
    std::function<HRESULT(IXmlWriter&)> m_script;
};

class StreamSerializer : public ::testing::Test {
protected:
    void SetUp() override {
        registerComponents({"hxengine"});
        m_serializer = create<IXmlStreamSerializer>(CLSID_XmlStreamSerializer);
        ASSERT_OK(m_serializer->put_ObjectCreator(make<SpecimenCreator>()));
    }

    /// The stream is not rewound in between.
    CComPtr<Specimen> roundTrip(IHXXmlSerializer* object, LONG flags = kPayloadFlags) {
        const auto stream = create<IMemoryStream>(CLSID_MemoryStream);
        throwIfFailed(m_serializer->Serialize(object, stream, flags));
        // The temporary returned by get keeps the object alive until the returned pointer has
        // taken its own reference.
        return specimenOf(get(m_serializer, &IXmlStreamSerializer::Deserialize, stream));
    }

    HRESULT write(IHXXmlSerializer* object, LONG flags = kPayloadFlags) {
        const auto stream = make<MemoryStream<>>();
        const HRESULT hr = m_serializer->Serialize(object, stream, flags);
        // Taken on failure as well, since a failed write must be shown to leave the stream empty.
        m_written = stream->bytes();
        return hr;
    }

    HRESULT read(std::string document) {
        return m_serializer->Deserialize(make<MemoryStream<>>(std::move(document)), m_read.put());
    }

    CComPtr<IXmlStreamSerializer> m_serializer;
    const CComPtr<Specimen> m_specimen = make<Specimen>();
    std::string m_written;
    CComPtr<IXmlEventHandler> m_read;
};

TEST_F(StreamSerializer, EveryKindOfMemberSurvives) {
    // Assigns only the part that belongs to SpecimenValues; the variant members are set separately
    // below. The numbers sit at the ends of their ranges, and the text holds markup and a line
    // break that an XML parser would change if it were written as it is.
    static_cast<SpecimenValues&>(*m_specimen) = {
        .numbers = {-128, 255, -32768, 65535, INT32_MIN, UINT32_MAX, 0.1 + 0.2},
        .flag = true,
        .wideFlag = 1,
        .comFlag = VARIANT_TRUE,
        .text = CComBSTR(u"  <a> & ]]> \r\n"),
        .text2 = CComBSTR(u"two"),
        .colour = Colour::Blue,
        .style = 6,
        .longs = {1, -1},
        .texts = {CComBSTR(u""), CComBSTR()},
        .textMap = {{CComBSTR(u""), CComBSTR(u"no key")}, {CComBSTR(u"a"), CComBSTR(u"")}, {CComBSTR(u"b"), {}}},
    };
    m_specimen->value = CComVariant(u"held"sv);
    m_specimen->valueMap = {{CComBSTR(u"a"), CComVariant(1)}, {CComBSTR(u"b"), CComVariant(VT_NULL)}};

    const auto copy = roundTrip(m_specimen);
    EXPECT_TRUE(*copy == *m_specimen);
    EXPECT_EQ(copy->value, m_specimen->value);
    EXPECT_EQ(copy->valueMap, m_specimen->valueMap);
    ASSERT_EQ(copy->texts.size(), 2u);
    // An empty and a null string count as equal in many comparisons, so the pointers are looked at
    // directly.
    EXPECT_NE(copy->texts[0].get(), nullptr);
    EXPECT_EQ(copy->texts[1].get(), nullptr);
}

TEST_F(StreamSerializer, SharedObjectsStaySharedAndCyclesClose) {
    const auto shared = make<Specimen>();
    // The two objects now point at each other. The same shared object is also reached through a
    // variant, a list and a map, the last by another of its interfaces.
    shared->child = m_specimen;
    m_specimen->child = shared;
    m_specimen->value = CComVariant(shared->unknown());
    m_specimen->objects = {shared, nullptr, make<Specimen>(), make<Specimen>()};
    m_specimen->objectMap[CComBSTR(u"k")] = static_cast<IXmlSerializable*>(shared);

    const auto copy = roundTrip(m_specimen);
    // Without sharing, a cycle would be written out without end, so the bound on nesting has to
    // stop it.
    EXPECT_HR(write(m_specimen, 0), kNestedTooDeeply);
    // Opens the cycle, which the write without sharing below needs and without which the two
    // objects would keep each other alive.
    shared->child = nullptr;

    Specimen* const child = specimenOf(copy->child);
    // Proves that the copy's cycle closes on the copy itself and cuts it in the same step, so that
    // the copy can be freed.
    EXPECT_EQ(std::exchange(child->child, nullptr), copy->unknown());
    EXPECT_EQ(copy->value, CComVariant(child->unknown()));
    EXPECT_EQ(copy->objectMap.at(CComBSTR(u"k")), child->unknown());
    EXPECT_THAT(copy->objects, ::testing::ElementsAre(copy->child, nullptr, ::testing::Ne(copy->objects[3]),
                                                      ::testing::Ne(copy->child)));

    const auto unshared = roundTrip(m_specimen, 0);
    // Written without sharing, the one object appears twice in the document and is read as two.
    EXPECT_NE(unshared->objects.at(0), unshared->child);
}

TEST_F(StreamSerializer, OnRequestCyclesAreRefusedAndSharingIsNot) {
    ASSERT_OK(m_serializer->RefuseCycles());
    // The child refers to the root while the root is still being read, which makes a cycle.
    EXPECT_HR(read(inRoot(R"(<Child type="object" ref="1"/>)")), E_INVALIDARG);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("cycle"));

    // Both entries are the same object, which is sharing without a cycle and must still pass.
    m_specimen->objects.assign(2, make<Specimen>());
    const auto copy = roundTrip(m_specimen);
    EXPECT_EQ(copy->objects.at(0), copy->objects.at(1));
}

TEST_F(StreamSerializer, VariantsKeepTheirTypeAndEveryBit) {
    auto& values = m_specimen->values;
    values = {
        CComVariant(INT64_MIN),         CComVariant(UINT64_MAX), CComVariant(CY{INT64_MAX}),
        CComVariant::fromDate(1.0 / 3), CComVariant(true),       CComVariant(VT_BSTR),
        CComVariant(VT_DISPATCH),       CComVariant(VT_UNKNOWN), CComVariant(DECIMAL{28, DECIMAL_NEG, 1, ~0u, 3})};
    for (const VARENUM type :
         {VT_EMPTY, VT_NULL, VT_I1, VT_UI1, VT_I2, VT_UI2, VT_UI4, VT_INT, VT_UINT, VT_ERROR, VT_R4}) {
        // The top bit is set in the whole number and in its lower parts, so a lost sign or width
        // shows. Of 0x8123C5F7, VT_UI1 sees 0xF7, which is 247, VT_I1 sees -9 and VT_I2 sees
        // -14857.
        values.emplace_back(type).ulVal = 0x8123'C5F7;
    }
    EXPECT_EQ(roundTrip(m_specimen)->values, values);

    // Minus zero, the smallest and the largest number, minus infinity, and a NaN with a payload.
    for (const std::uint64_t bits : {1ull << 63, 1ull, 0x7FEFFFFFFFFFFFFFull, 0xFFFull << 52, 0xFFF8000000001234ull}) {
        m_specimen->numbers.real = std::bit_cast<double>(bits);
        // Bits are compared because a NaN does not equal itself, while minus zero equals zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(roundTrip(m_specimen)->numbers.real), bits);
    }

    LONG number = 42;
    // The variant only points to the number. What is written is the number itself, so a plain
    // VT_I4 comes back.
    m_specimen->value.vt = VT_BYREF | VARTYPE{VT_I4};
    m_specimen->value.byref = &number;
    EXPECT_EQ(roundTrip(m_specimen)->value, CComVariant(42));
}

TEST_F(StreamSerializer, AnyTextSurvivesWhereverItsOddCharactersFall) {
    // Holds each 16-bit unit once, in order, so it includes zero, control characters and
    // surrogates without a partner, which XML cannot hold as they are.
    std::u16string everyUnit(0x10000, u'\0');
    std::iota(everyUnit.begin(), everyUnit.end(), u'\0');
    m_specimen->texts = {CComBSTR(everyUnit), CComBSTR(std::u16string(5000, u'\xD800'))};
    for (const auto odd : {u"\0"sv, u"\r"sv, u"~"sv, u"~u0041"sv, u"&"sv, u"<"sv, u"]]>"sv, u"\x141"sv, u"\U0001F600"sv,
                           u"\xD83D"sv, u"\xFFFF"sv}) {
        // Moves each odd text through the offsets 0 to 33, once at the very end and once with 33
        // characters after it. That makes 11 * 34 * 2 = 748 texts, so a fault that depends on
        // position has little room to hide.
        for (std::size_t before = 0; before <= 33; ++before) {
            for (const std::size_t after : {0, 33}) {
                m_specimen->texts.emplace_back(concat(std::u16string(before, u' '), odd, std::u16string(after, u'x')));
            }
        }
    }
    EXPECT_TRUE(roundTrip(m_specimen)->texts == m_specimen->texts);
}

TEST_F(StreamSerializer, TheDocumentDescribesItself) {
    const auto inner = make<Scribbler>([](IXmlWriter&) { return S_OK; });
    ASSERT_OK(write(make<Scribbler>([&](IXmlWriter& writer) {
        // The results of the calls before the last are not looked at here; the comparison with the
        // expected document would show a failed one.
        writer.WriteString(u"Text", CComBSTR(u"é<\r~"), nullptr, 0);
        writer.StartElement(u"List", nullptr, 0);
        writer.WriteVariant(u"Item", CComVariant::fromDate(1.5), nullptr, 0);
        writer.WriteObjectItem(u"Item", inner, -1, nullptr, 0);
        writer.WriteObjectItem(u"Item", inner, -1, nullptr, 0);
        return writer.EndElement(u"List", nullptr);
    })));
    // A carriage return is written as ~M and the tilde, which starts such escapes, as ~~. The
    // inner object is written in full with id 2 the first time and only as ref="2" the second.
    EXPECT_EQ(m_written, R"(<Object type="object" class="Specimen" version="3" id="1">)"
                         R"(<Text type="string">é&lt;~M~~</Text><List><Item variant="date">1.5</Item>)"
                         R"(<Item type="object" class="Specimen" id="2"></Item><Item type="object" ref="2"/>)"
                         R"(</List></Object>)");

    // "List" is no member of a Specimen.
    ASSERT_OK(read(m_written));
    EXPECT_EQ(specimenOf(m_read)->text, u"é<\r~");
}

TEST_F(StreamSerializer, AnObjectThatWritesNonsenseFailsAndLeavesTheStreamEmpty) {
    // In turn: a name with a space, no name, an element left open, the end of an element that the
    // script did not start, and a variant type that has no written form.
    const std::pair<std::function<HRESULT(IXmlWriter&)>, HRESULT> cases[] = {
        {[](IXmlWriter& writer) { return writer.WriteLong(u"a b", 1, nullptr, 0); }, E_INVALIDARG},
        {[](IXmlWriter& writer) { return writer.WriteLong(nullptr, 1, nullptr, 0); }, E_INVALIDARG},
        {[](IXmlWriter& writer) { return writer.StartElement(u"Open", nullptr, 0); }, E_UNEXPECTED},
        {[](IXmlWriter& writer) { return writer.EndElement(u"Object", nullptr); }, E_UNEXPECTED},
        {[](IXmlWriter& writer) { return writer.WriteVariant(u"V", CComVariant(VT_VARIANT), nullptr, 0); },
         DISP_E_BADVARTYPE},
    };
    for (const auto& [script, result] : cases) {
        EXPECT_HR(write(make<Scribbler>(script)), result);
        EXPECT_EQ(m_written, "");
    }
}

TEST_F(StreamSerializer, ABadDocumentGivesADescribedErrorAndLeavesNoObjectBehind) {
    // Cases that name no result expect E_FAIL. The 46 characters kept of an empty root are exactly
    // its start tag, so only the end tag is lacking. In the case with two line breaks, column 12
    // is where the name in the unexpected end tag </Object> starts.
    const struct {
        std::string document;
        const char* description;
        HRESULT result = E_FAIL;
    } cases[] = {
        {"", "empty"},
        {"\xFF garbage", "line 1, column 1"},
        {inRoot("\n\n  <Texts>"), "line 3, column 12: mismatched tag"},
        {inRoot("").substr(0, 46), "no element found"},
        {R"(<!DOCTYPE a [<!ENTITY e SYSTEM "file:///etc/passwd">]>)" + inRoot("&e;"), "document type"},
        {"<html/>", "\"html\" is not an object"},
        {R"(<Object type="object" class="Other"/>)", "\"Other\"", CLASS_E_CLASSNOTAVAILABLE},
        {inRoot(R"(<Text type="long">1</Text>)"), "\"Text\" is not of its member's type"},
        {inRoot(R"(<Text>untyped</Text>)"), "belongs to no value"},
        {inRoot(R"(<Text type="string"><b/></Text>)"), "element inside"},
        {inRoot(R"(<Text type="string">~</Text>)"), "does not hold a value"},
        {inRoot(R"(<Text type="string">~u12é</Text>)"), "does not hold a value"},
        {inRoot(R"(<Number type="long">2147483648</Number>)"), "does not hold a value"},
        {inRoot(R"(<Number type="long">1 2</Number>)"), "does not hold a value"},
        {inRoot(R"(<Number type="long" nil="true"/>)"), "cannot be nil"},
        {inRoot(R"(<Value variant="decimal">0 29 0 0 1</Value>)"), "does not hold a value"},
        {inRoot(R"(<Value variant="pointer">1</Value>)"), "no type \"pointer\""},
        {inRoot(R"(<Value variant="dispatch" class="Specimen"/>)"), "0x80004002", E_NOINTERFACE},
        {inRoot("<" + std::string(1001, 'a') + "/>"), "too long a path"},
        {inRoot(R"(<Child type="object" ref="2"/>)"), "has not been read"},
        {inRoot(R"(<Child type="object" class="Specimen" id="1"/>)"), "id of another"},
        {inRoot(R"(<Child type="object" ref="1"/><Values><Item variant="object" ref="1"/></Values>)") + "x", "junk"},
    };
    // Counted before the loop, so that the objects of the fixture itself are part of the figure.
    const LONG liveObjects = g_moduleLockCount;
    for (const auto& [document, description, result] : cases) {
        SCOPED_TRACE(document);
        EXPECT_HR(read(document), result);
        EXPECT_THAT(takeErrorDescription(), HasSubstr(description));
        // The last document matters most here: its root already points to itself when the trailing
        // x makes the read fail, so dropping the outer reference alone would not free it.
        EXPECT_EQ(g_moduleLockCount, liveObjects);
    }
}

TEST_F(StreamSerializer, ChainsOfObjectsAreBounded) {
    // The longest chain allowed must work in both directions, and a single object more must fail.
    ASSERT_OK(write(chainOf(kMaxObjectNesting)));
    EXPECT_OK(read(m_written));
    EXPECT_HR(write(chainOf(kMaxObjectNesting + 1)), kNestedTooDeeply);

    std::string nested;
    std::string linked;
    // The first document opens elements ever deeper and does not close them, so the bound has to
    // act before the missing end tags are noticed. The second stays flat, but each item has the
    // one before as its child: item 3 refers to 2, and 2 to the root. The chain of objects is
    // therefore just as long and must be refused as well.
    for (int id = 2; id < 100'000; ++id) {
        nested += R"(<Child type="object" class="Specimen">)";
        linked += R"(<Item type="object" class="Specimen" id=")" + std::to_string(id) +
                  R"("><Child type="object" ref=")" + std::to_string(id - 1) + R"("/></Item>)";
    }
    EXPECT_HR(read(inRoot(nested)), kNestedTooDeeply);
    EXPECT_HR(read(inRoot("<Objects>" + linked + "</Objects>")), kNestedTooDeeply);
}

}  // namespace
}  // namespace hxlov::test
