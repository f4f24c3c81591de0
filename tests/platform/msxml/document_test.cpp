/*
 * Drives the XML document through its COM interfaces: it is loaded from a string, a byte stream or
 * a file, changed node by node, and read back as xml or as saved bytes. The fixture gives each
 * test a fresh document that preserves whitespace, and its helpers turn COM calls into plain
 * values. Where a helper is expected to throw, the test wraps it in comMethod and compares the
 * HRESULT. The last test does without the fixture and lets several threads work at once.
 */
#include <latch>
#include <thread>

#include "com/memory_stream.h"
#include "msxml/dom.h"
#include "support/com.h"
#include "support/world.h"

namespace hxlov {
namespace {

using namespace std::literals;
namespace fs = std::filesystem;

CComPtr<IXMLDOMDocument> newDocument() {
    auto document = create<IXMLDOMDocument>(CLSID_FreeThreadedDOMDocument40);
    document->put_preserveWhiteSpace(VARIANT_TRUE);
    return document;
}

class Dom : public testing::Test {
protected:
    static void SetUpTestSuite() { test::registerComponents({"msxml"}); }

    bool loadText(std::u16string_view xml) { return get(m_document, &IXMLDOMDocument::loadXML, CComBSTR(xml)); }
    // The parser gets raw bytes and has to find their encoding itself, whereas loadXML receives
    // UTF-16.
    bool loadBytes(std::string bytes) {
        return get(m_document, &IXMLDOMDocument::load, CComVariant(make<MemoryStream<>>(std::move(bytes))->unknown()));
    }
    std::string saved() {
        const auto stream = make<MemoryStream<>>();
        throwIfFailed(m_document->save(CComVariant(stream->unknown())));
        return std::string(stream->bytes());
    }
    CComBSTR xml() { return get(m_document, &IXMLDOMNode::get_xml); }
    CComPtr<IXMLDOMElement> root() { return get(m_document, &IXMLDOMDocument::get_documentElement); }
    CComPtr<IXMLDOMElement> element(LPCWSTR name) { return get(m_document, &IXMLDOMDocument::createElement, name); }
    CComPtr<IXMLDOMParseError> error() { return get(m_document, &IXMLDOMDocument::get_parseError); }

    CComPtr<IXMLDOMDocument> m_document = newDocument();
};

TEST_F(Dom, TextAndAttributesComeBackExactly) {
    // These texts only survive if they are escaped on writing: a parser turns a literal \r\n into
    // \n, and tabs and line breaks in an attribute into blanks.
    for (const auto text :
         {u" \t "sv, u"\r\n\r"sv, u"<a b=\"&amp;\" c='d'>]]>"sv, u"é\u0085\u2028\U0001F600\uFFFD"sv}) {
        const auto top = element(u"a");
        ASSERT_OK(top->setAttribute(u"xsi:type", CComVariant(text)));
        ASSERT_OK(top->appendChild(get(m_document, &IXMLDOMDocument::createTextNode, CComBSTR(text)), nullptr));
        // From the second round on the document still has the root loaded in the round before, so
        // the new element must replace it; a second root would be refused.
        ASSERT_OK(m_document->putref_documentElement(top));

        // One pass checks both ways of writing, because the bytes saved here come from the tree
        // that was loaded from xml.
        ASSERT_TRUE(loadText(xml().view()));
        ASSERT_TRUE(loadBytes(saved()));
        EXPECT_EQ(get(root(), &IXMLDOMElement::getAttribute, u"xsi:type"), CComVariant(text));
        const auto child = query<IXMLDOMText>(get(root(), &IXMLDOMNode::get_firstChild));
        EXPECT_EQ(get(child, &IXMLDOMCharacterData::get_data), CComBSTR(text));
    }
}

TEST_F(Dom, RefusesWhatXmlCannotCarry) {
    CComPtr<IXMLDOMText> text;
    CComPtr<IXMLDOMCDATASection> section;
    // Surrogates are only accepted as a high one followed by a low one, so a lone, reversed or
    // interrupted pair is refused. The sv suffix keeps the embedded zeros within the length.
    for (const auto bad :
         {u"a\0b"sv, u"\x1B"sv, u"\xFFFF"sv, u"\xD800"sv, u"\xD800x"sv, u"\xDC00\xD800"sv, u"\xD800\0"sv}) {
        EXPECT_HR(m_document->createTextNode(CComBSTR(bad), text.put()), E_INVALIDARG);
        EXPECT_HR(m_document->createCDATASection(CComBSTR(bad), section.put()), E_INVALIDARG);
        EXPECT_HR(element(u"a")->setAttribute(u"b", CComVariant(bad)), E_INVALIDARG);
    }
    // Nothing can be escaped inside a CDATA section: ]]> would end it early, and \r\n would be
    // read back as \n.
    for (const auto bad : {u"a]]>b", u"a\r\nb"}) {
        EXPECT_HR(m_document->createCDATASection(CComBSTR(bad), section.put()), E_INVALIDARG);
    }
    for (const auto bad : {u"", u"a b", u"1a", u"a><b"}) EXPECT_HR(comMethod([&] { element(bad); }), E_INVALIDARG);
    EXPECT_HR(comMethod([&] { saved(); }), E_FAIL) << "no element";
}

TEST_F(Dom, RefusesNodesThatWouldBreakTheTree) {
    ASSERT_TRUE(loadText(u"<a><b/></a>"));
    const auto a = root();
    EXPECT_HR(get(a, &IXMLDOMNode::get_firstChild)->appendChild(a, nullptr), E_INVALIDARG);
    EXPECT_HR(m_document->appendChild(element(u"second"), nullptr), E_INVALIDARG);
    EXPECT_HR(a->appendChild(get(newDocument(), &IXMLDOMDocument::createElement, u"c"), nullptr), E_INVALIDARG);
    EXPECT_HR(a->appendChild(nullptr, nullptr), E_INVALIDARG);

    // This load replaces the tree that a belongs to, so a now counts as a foreign node although
    // the same document object loaded it.
    ASSERT_TRUE(loadText(u"<new/>"));
    EXPECT_HR(root()->appendChild(a, nullptr), E_INVALIDARG);
    m_document = nullptr;
    EXPECT_EQ(get(a, &IXMLDOMNode::get_xml), u"<a><b/></a>") << "a node outlives a load, and its document's last user";
}

TEST_F(Dom, IndentsOnlyElementsWithoutText) {
    ASSERT_TRUE(loadText(u"<a><b><c> </c><d/></b><!--n--><e>x<f/></e><g><![CDATA[<]]></g></a>"));
    const auto declaration = get(m_document, &IXMLDOMDocument::createProcessingInstruction, u"xml", CComBSTR());
    ASSERT_OK(m_document->insertBefore(declaration, root(), nullptr));
    // Only a and b hold nothing but elements and comments, so only their children get lines of
    // their own. The blank in c, the mixed content of e and the CDATA section in g stay as they
    // are. The declaration was created without data, yet is written with version and encoding.
    const std::string expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<a>
  <b>
    <c> </c>
    <d/>
  </b>
  <!--n-->
  <e>x<f/></e>
  <g><![CDATA[<]]></g>
</a>
)";
    EXPECT_EQ(saved(), expected);

    // Appending a node that is already in the tree moves it, so the declaration now stands behind
    // the root.
    ASSERT_OK(m_document->appendChild(declaration, nullptr));
    EXPECT_HR(comMethod([&] { saved(); }), E_FAIL) << "a declaration after the root";

    ASSERT_TRUE(loadBytes(expected));
    // The line breaks loaded with the text are now text nodes of a and b, which stops any further
    // indenting. The declaration is not kept as a node by the load, hence the comparison from the
    // root on.
    EXPECT_EQ(saved(), expected.substr(expected.find("<a>"))) << "saving again adds nothing";
    m_document->put_preserveWhiteSpace(VARIANT_FALSE);
    // Text of nothing but whitespace is dropped, while the blanks around x stay because they
    // belong to a text with other characters.
    ASSERT_TRUE(loadText(u"<a> <b>&#32;x </b>\n<c/></a>"));
    EXPECT_EQ(xml(), u"<a><b> x </b><c/></a>");
}

TEST_F(Dom, BytesFollowTheirDeclaredEncodingAndTextIgnoresIt) {
    // E9 is é in ISO-8859-1 but an incomplete sequence in UTF-8, so this load succeeds only if the
    // declaration is obeyed.
    ASSERT_TRUE(loadBytes("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>"));
    EXPECT_EQ(xml(), u"<a>é</a>");
    ASSERT_TRUE(loadText(u"<?xml version='1.0' encoding='UTF-8'?><a>é</a>"));
    EXPECT_EQ(xml(), u"<a>é</a>");
}

TEST_F(Dom, BadInputGivesAParseErrorAndAnEmptyDocument) {
    const fs::path secret = test::makeFolder() / "secret";
    // The file exists, so the load that refers to it cannot fail merely because nothing is there.
    test::writeFile(secret, "secret");
    // Each number is the line the error has to name: in the second case two line feeds precede the
    // wrong end tag, which makes 3. The last case shows that even harmless internal entities,
    // where y would give haha, are refused.
    const std::pair<std::string, LONG> cases[] = {
        {"", 1},
        {"<a>\n\n<b></a>", 3},
        {"<a/>\n<b/>", 2},
        {"<a>&unknown;</a>", 1},
        {"<a>\xFF\xFE</a>", 1},
        {"<?xml version='1.0' encoding='no-such'?><a/>", 1},
        {"<?xml version='1.1'?><a>&#1;</a>", 1},
        {"\n<!DOCTYPE a [<!ENTITY e SYSTEM 'file://" + secret.string() + "'>]><a>&e;</a>", 2},
        {"<!DOCTYPE a SYSTEM 'http://localhost:1/a.dtd'><a/>", 1},
        {"<!DOCTYPE a [<!ENTITY x 'ha'><!ENTITY y '&x;&x;'>]><a>&y;</a>", 1},
    };
    for (const auto& [bytes, line] : cases) {
        SCOPED_TRACE(bytes);
        // A good load before each bad one resets the error and sets a root, so the checks below
        // see what the failed load itself did.
        ASSERT_TRUE(loadText(u"<before/>"));
        EXPECT_EQ(get(error(), &IXMLDOMParseError::get_errorCode), 0);
        EXPECT_FALSE(loadBytes(bytes));
        EXPECT_EQ(get(error(), &IXMLDOMParseError::get_errorCode), kMalformedXml);
        EXPECT_EQ(get(error(), &IXMLDOMParseError::get_line), line);
        EXPECT_FALSE(get(error(), &IXMLDOMParseError::get_reason).empty());
        EXPECT_FALSE(root());
    }
    EXPECT_FALSE(loadText({}));
    // A parser that stopped at the zero would see only the well-formed <a/> and accept it.
    EXPECT_FALSE(loadText(u"<a/>\0<b/>"sv));
}

TEST_F(Dom, SavesAndLoadsFiles) {
    const fs::path folder = test::makeFolder();
    const CComVariant path(concat(u"C:", folder.u16string(), u"\\list.xml"));
    EXPECT_FALSE(get(m_document, &IXMLDOMDocument::load, path));
    EXPECT_EQ(get(error(), &IXMLDOMParseError::get_errorCode), HRESULT_FROM_WIN32(2));
    EXPECT_EQ(get(error(), &IXMLDOMParseError::get_url).view(), viewOf(path.bstrVal));

    ASSERT_TRUE(loadText(u"<first/>"));
    ASSERT_OK(m_document->save(path));
    EXPECT_EQ(fs::status(folder / "list.xml").permissions(), fs::perms(0600));
    EXPECT_HR(m_document->save(CComVariant(folder.u16string())), E_ACCESSDENIED);

    // The wider mode and the link show that a save reaches the file behind the link and keeps its
    // mode, instead of replacing the link or going back to 0600.
    fs::permissions(folder / "list.xml", fs::perms(0644));
    fs::create_symlink("list.xml", folder / "link.xml");
    ASSERT_TRUE(loadText(u"<second/>"));
    ASSERT_OK(m_document->save(CComVariant((folder / "link.xml").u16string())));
    EXPECT_EQ(fs::status(folder / "list.xml").permissions(), fs::perms(0644));

    m_document = newDocument();
    ASSERT_TRUE(get(m_document, &IXMLDOMDocument::load, path));
    EXPECT_EQ(xml(), u"<second/>");
}

TEST_F(Dom, AVeryDeepDocumentIsLoadedSavedAndFreed) {
    // A function that calls itself once per level would run out of stack at this depth.
    constexpr std::size_t kDepth = 200'000;
    std::u16string deep;
    for (std::size_t i = 0; i < kDepth; ++i) deep += u"<a>";
    deep += u"x";
    for (std::size_t i = 0; i < kDepth; ++i) deep += u"</a>";

    ASSERT_TRUE(loadText(deep));
    EXPECT_TRUE(xml().view() == deep);
    // Two blanks per level would add up to about 40 billion for the start tags alone, so the bound
    // of 40 million bytes holds only if the indentation stops growing.
    EXPECT_LT(saved().size(), kDepth * 200);
}

TEST(DomThreads, StartXercesTogetherAndShareADocument) {
    constexpr int kThreads = 4, kRounds = 50;
    test::registerComponents({"msxml"});
    // Runs work kRounds times in each thread, all released at once by the latch. The threads are
    // declared after the latch, so they are joined before it is destroyed, and together returns
    // only when they have finished.
    const auto together = [](auto work) {
        std::latch start(kThreads);
        std::vector<std::jthread> threads;
        threads.reserve(kThreads);
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                for (int round = 0; round < kRounds; ++round) work();
            });
        }
    };
    together([] { EXPECT_TRUE(get(newDocument(), &IXMLDOMDocument::loadXML, CComBSTR(u"<a b='c'/>"))); });

    const auto document = newDocument();
    const auto top = get(document, &IXMLDOMDocument::createElement, u"top");
    together([&] { EXPECT_OK(top->appendChild(get(document, &IXMLDOMDocument::createElement, u"a"), nullptr)); });
    // Four threads with 50 rounds each make 200 children; an append lost between threads would
    // lower the count.
    EXPECT_EQ(get(get(top, &IXMLDOMNode::get_childNodes), &IXMLDOMNodeList::get_length), kThreads * kRounds);
}

}  // namespace
}  // namespace hxlov
