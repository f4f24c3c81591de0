#include <cfloat>
#include <cmath>

#include "com/dates.h"
#include "dom_fixture.h"
#include "password/scrambler.h"
#include "xml/element_values.h"
#include "xml/elements.h"

namespace hxlov {
namespace {

class DomProperties : public test::DomTest {
protected:
    CComPtr<IXMLDOMElement> m_root = parse(u"<r/>");
};

CComVariant retyped(LONG number, VARTYPE type) { return changeType(CComVariant(number), type); }

TEST_F(DomProperties, ScalarsHaveTheirStoredFormAndComeBack) {
    WriteStringProperty(m_root, u"S", "  é\r\n", nullptr);
    WriteLongProperty(m_root, u"L", INT32_MIN);
    WriteShortProperty(m_root, u"H", -32768);
    WriteCharProperty(m_root, u"C", -128);
    WriteDoubleProperty(m_root, u"D", 1.0 / 3);
    WriteBooleanProperty(m_root, u"B", true);
    WriteValueProperty(m_root, u"V", CComVariant::fromDate(38053));
    WriteCDATAProperty(m_root, u"X", u"<&>");
    EXPECT_EQ(xmlOf(m_root),
              "<r><S>  é&#13;\n</S><L>-2147483648</L><H>-32768</H><C>-128</C><D>0.333333333333333</D><B>true</B>"
              "<V>07/03/2004</V><X><![CDATA[<&>]]></X></r>");

    const auto root = reloaded(m_root);
    EXPECT_EQ(ReadStringProperty(root, u"S"), u"  é\r\n");
    EXPECT_EQ(ReadLongProperty(root, u"L"), INT32_MIN);
    EXPECT_EQ(ReadShortProperty(root, u"H"), -32768);
    EXPECT_EQ(ReadCharProperty(root, u"C"), -128);
    EXPECT_EQ(ReadDoubleProperty(root, u"D"), 0.333333333333333);
    EXPECT_TRUE(ReadBooleanProperty(root, u"B"));
    EXPECT_EQ(ReadCDATAProperty(root, u"X"), u"<&>");
    EXPECT_HR(comMethod([&] { ReadCharProperty(root, u"H"); }), DISP_E_OVERFLOW);
    EXPECT_HR(comMethod([&] { ReadLongProperty(root, u"S"); }), DISP_E_TYPEMISMATCH);
}

TEST_F(DomProperties, NullEmptyAndMissingStayApart) {
    const auto writeAll = [](IXMLDOMElement* root, IUnknown* books) {
        WriteStringProperty(root, u"Null", CComBSTR(), books);
        WriteStringProperty(root, u"Empty", u"", books);
        WriteObjectProperty(root, u"Object", nullptr, books);
        WritePasswordProperty(root, u"Password", nullptr, books);
        return xmlOf(root);
    };
    EXPECT_EQ(writeAll(parse(u"<r/>"), context(xmlSkipNullValues)), "<r><Empty></Empty></r>");
    EXPECT_EQ(writeAll(m_root, context()), R"(<r><Null xsi:nil="true"></Null><Empty></Empty><Object/>)"
                                           R"(<Password EncrAlgo="HN8-EncryptPasswordDB"></Password></r>)");

    const auto root = reloaded(m_root);
    EXPECT_EQ(ReadStringProperty(root, u"Null"), nullptr);
    for (const LPCWSTR name : {u"Empty", u"Missing"}) {
        const CComBSTR text = ReadStringProperty(root, name);
        EXPECT_TRUE(text.get() && text.empty());
        EXPECT_EQ(ReadLongProperty(root, name), 0);
        EXPECT_EQ(ReadPasswordProperty(root, name), nullptr);
        EXPECT_EQ(ReadCDATAProperty(root, name), nullptr);
    }
    EXPECT_FALSE(ReadObjectProperty(root, u"Object", nullptr, context()));
    EXPECT_EQ(ReadVariantProperty(root, u"Missing", nullptr, nullptr).vt, VT_EMPTY);
    EXPECT_HR(comMethod([] { ReadStringProperty(nullptr, u"Name"); }), E_POINTER);
    EXPECT_HR(comMethod([] { WriteLongProperty(nullptr, u"Name", 1); }), E_POINTER);
}

TEST_F(DomProperties, ReadersTakeTheFirstDirectChildOfTheExactName) {
    const auto root = parse(
        u"<r><x><A>0</A></x><a>0</a><A>TrUe</A><A>0</A><One>1</One>"
        u"<M><!--c-->text<i/><![CDATA[one]]><![CDATA[two]]></M></r>");
    EXPECT_TRUE(ReadBooleanProperty(root, u"A"));
    EXPECT_FALSE(ReadBooleanProperty(root, u"One"));
    EXPECT_FALSE(HasChildElement(root, u"i"));

    const auto mixed = FindChildElement(root, u"M");
    EXPECT_EQ(ReadText(mixed), u"");
    EXPECT_EQ(get(GetFirstTextChild(mixed), &IXMLDOMCharacterData::get_data), u"text");
    EXPECT_EQ(ReadCDATAProperty(mixed, nullptr), u"one");
}

TEST_F(DomProperties, VariantsComeBackAsTheTypeTheirNameStandsFor) {
    struct Case {
        CComVariant written;
        std::string_view xml;
        CComVariant read = written;
    };
    const Case cases[] = {
        {CComVariant(), R"(<v VariantType="Nothing"></v>)"},
        {CComVariant(VT_NULL), R"(<v VariantType="Null"></v>)"},
        {CComVariant(CComBSTR(u"")), R"(<v VariantType="String"></v>)"},
        {CComVariant(CComBSTR(u" ")), R"(<v VariantType="String"> </v>)"},
        {retyped(-7, VT_I2), R"(<v VariantType="Integer">-7</v>)", CComVariant(LONG{-7})},
        {CComVariant(ULONG{0x7FFFFFFF}), R"(<v VariantType="Integer">2147483647</v>)", CComVariant(LONG{0x7FFFFFFF})},
        {CComVariant(ULONG{0x80000000}), R"(<v VariantType="Integer">2147483648</v>)"},
        {retyped(2, VT_R4), R"(<v VariantType="Double">2</v>)", CComVariant(2.0)},
        {CComVariant(true), R"(<v VariantType="Boolean">-1</v>)"},
        {CComVariant(CY{12345}), R"(<v VariantType="Currency">1.2345</v>)"},
        {CComVariant(DECIMAL{2, DECIMAL_NEG, 0, 0, 125}), R"(<v VariantType="Decimal">-1.25</v>)"},
        {CComVariant::fromDate(38053 + 545.0 / 1440), R"(<v xsi:type="dateTime">2004-3-7T9:5:0.0</v>)"},
        {CComVariant(VT_UNKNOWN), R"(<v VariantType="Object"/>)", CComVariant()},
    };
    for (const Case& c : cases) {
        const auto element = parse(u"<v/>");
        WriteVariantValue(element, c.written, nullptr);
        EXPECT_EQ(xmlOf(element), c.xml);
        EXPECT_EQ(ReadVariantValue(element, nullptr, nullptr), c.read) << c.xml;
        EXPECT_EQ(ReadVariantValue(reloaded(element), nullptr, nullptr), c.read) << c.xml;
    }
}

TEST_F(DomProperties, AVariantThatCannotBeReadIsAnErrorNotAGuess) {
    const auto read = [](std::u16string_view attribute, std::u16string_view text) {
        return ReadVariantValue(parse(concat(u"<v ", attribute, u">", text, u"</v>")), nullptr, nullptr);
    };
    constexpr auto kDate = u"xsi:type='DATETIME'";
    EXPECT_EQ(read(kDate, u"2004-03-07"), CComVariant::fromDate(38053));
    EXPECT_EQ(read(u"", u"text").vt, VT_NULL);
    for (const auto text :
         {u"soon", u"2004-3", u"2004-2-30", u"2004-3-7T24:0", u"67540-3-7", u"2004-3-7T65537", u"2004-3-7T-1"}) {
        EXPECT_HR(comMethod([&] { read(kDate, text); }), DISP_E_TYPEMISMATCH) << toUtf8(text);
    }
    for (const auto text : {u"4294967296", u"-2147483649"}) {
        EXPECT_HR(comMethod([&] { read(u"VariantType='integer'", text); }), DISP_E_OVERFLOW);
    }
    EXPECT_HR(comMethod([&] { read(u"VariantType='Long'", u"1"); }), E_UNEXPECTED);
}

TEST_F(DomProperties, ADateReadsAsScanfReadsItsFormat) {
    const auto on7March2004 = [](WORD hour, WORD minute) {
        const SYSTEMTIME time{2004, 3, 0, 7, hour, minute, 0, 0};
        DATE date = 0;
        EXPECT_TRUE(SystemTimeToVariantTime(&time, &date));
        return CComVariant::fromDate(date);
    };
    const auto read = [](std::u16string_view text) {
        return ReadVariantValue(parse(concat(u"<v xsi:type='dateTime'>", text, u"</v>")), nullptr, nullptr);
    };
    // Blanks and a sign may stand before each number, not before a separator.
    const std::pair<std::u16string_view, CComVariant> cases[] = {
        {u"2004-3-7T 9:5:0", on7March2004(9, 5)},
        {u"2004- 3-7", on7March2004(0, 0)},
        {u"\n 2004-\t3-+7T+09: \r5:0.0", on7March2004(9, 5)},
        {u"2004-3-7T-0:5", on7March2004(0, 5)},
        {u"2004-3-7T9", on7March2004(9, 0)},
        {u"2004-3-7 9:5", on7March2004(0, 0)},
        {u"2004-3-7T9 :5", on7March2004(9, 0)},
    };
    for (const auto& [text, date] : cases) EXPECT_EQ(read(text), date) << toUtf8(text);
    for (const auto text : {u"2004 -3-7", u"2004- -3-7", u"2004-3-7T -1", u"2004-3-7T+65536"}) {
        EXPECT_HR(comMethod([&] { read(text); }), DISP_E_TYPEMISMATCH) << toUtf8(text);
    }
}

TEST_F(DomProperties, WhatWouldNotLoadAgainIsNotWritten) {
    const std::pair<CComVariant, HRESULT> cases[] = {
        {CComVariant(LONGLONG{1}), E_UNEXPECTED},
        {CComVariant(HUGE_VAL), DISP_E_OVERFLOW},
        {CComVariant(DBL_MAX), DISP_E_OVERFLOW},
        {CComVariant::fromDate(1e9), DISP_E_TYPEMISMATCH},
        {CComVariant(std::u16string_view(u"a\0b", 3)), E_INVALIDARG},
    };
    for (const auto& c : cases) {
        EXPECT_HR(comMethod([&] { WriteVariantProperty(m_root, u"V", c.first, nullptr); }), c.second);
    }
    EXPECT_HR(comMethod([&] { WriteStringProperty(m_root, u"S", CComBSTR({u"a\0b", 3}), nullptr); }), E_INVALIDARG);
    EXPECT_HR(comMethod([&] { WriteCDATAProperty(m_root, u"X", u"]]>"); }), E_INVALIDARG);
    EXPECT_HR(comMethod([&] { WritePasswordProperty(m_root, u"P", u"\xD800", nullptr); }), E_OUTOFMEMORY);
    EXPECT_EQ(xmlOf(m_root), "<r/>");
}

TEST_F(DomProperties, PasswordsAreStoredScrambled) {
    WritePasswordProperty(m_root, u"P", u"sécret", nullptr);
    WritePasswordProperty(m_root, u"Empty", u"", nullptr);
    const auto root = reloaded(m_root);
    EXPECT_EQ(toUtf8(ReadStringProperty(root, u"P").view()), scramblePassword("sécret"));
    EXPECT_EQ(ReadPasswordProperty(root, u"P"), u"sécret");
    EXPECT_EQ(xmlOf(FindChildElement(root, u"Empty")), R"(<Empty EncrAlgo="HN8-EncryptPasswordDB"/>)");

    // Raw texts: one of a single character, and one whose 6-bit header promises less than it holds.
    for (const std::string raw : {"~", "z0001~~~~"}) {
        const auto element = parse(u"<p/>");
        WriteText(element, toUtf16(raw).c_str());
        std::string clear(raw);
        scrambleBytes(clear.data(), raw, kUnmarkedScheme);
        ASSERT_EQ(clear.find('\0'), std::string::npos);
        EXPECT_EQ(toUtf8(ReadPasswordText(element).view()), clear);
    }
}

struct Numbers final : XmlItemList {
    LONG GetCount() override { return static_cast<LONG>(values.size()); }
    void Clear() override { values.clear(); }
    void ReadItem(IXMLDOMElement* item, IUnknown*) override { ReadText(item, values.emplace_back()); }
    void WriteItem(IXMLDOMElement* item, IUnknown*, LONG index) override { WriteText(item, values[index]); }

    std::vector<LONG> values{1, 2};
};

TEST_F(DomProperties, ListsLieInAWrapperOrInTheParent) {
    Numbers list;
    WriteListProperty(m_root, u"L", u"I", list, nullptr);
    list.values = {3};
    WriteListProperty(m_root, u"", u"I", list, nullptr);
    EXPECT_EQ(xmlOf(m_root), "<r><L><I>1</I><I>2</I></L><I>3</I></r>");

    const auto root = reloaded(m_root);
    const std::pair<LPCWSTR, std::vector<LONG>> cases[] = {{u"L", {1, 2}}, {nullptr, {3}}, {u"Missing", {}}};
    for (const auto& [name, values] : cases) {
        ReadListProperty(root, name, u"I", list, nullptr);
        EXPECT_EQ(list.values, values);
    }
}

}  // namespace
}  // namespace hxlov
