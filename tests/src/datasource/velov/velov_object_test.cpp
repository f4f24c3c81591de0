/*
 * Tests what a list object keeps when it is saved to XML, loaded, written to a stream writer or
 * cloned, and how a stream becomes the bytes of a payload. Most tests change the fixture's list,
 * sometimes fetch values, and then look for the members in its XML text. MemberList takes the
 * place of a real writer where the exact sequence of write calls matters. The payload test stands
 * apart and registers the component it needs itself.
 */
#include "datasource/payload.h"
#include "datasource/velov_data_source.h"
#include "scripted_list.h"
#include "xml/object_form.h"

namespace hxlov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string xmlOf(ILOVDataSource* list) {
    return toUtf8(SaveToXmlString(query<IXmlSerializable>(list), nullptr).view());
}

/// Notes each member that an object writes, as its kind, name and value, and looks no deeper.
class MemberList final : public ComObject<IXmlWriter> {
public:
    HRESULT StartElement(LPCWSTR name, Context*, LONG) override { return note("start", name); }
    HRESULT EndElement(LPCWSTR name, Context*) override { return note("end", name); }
    // Only whether there is an object is noted. It is not asked to serialise itself, so its
    // members never reach this list.
    HRESULT WriteObject(LPCWSTR name, IHXXmlSerializer* object, Context*, LONG) override {
        return note("object", name, object ? "an object" : "none");
    }
    HRESULT WriteString(LPCWSTR name, BSTR value, Context*, LONG) override {
        return note("string", name, toUtf8(viewOf(value)));
    }
    HRESULT WriteLong(LPCWSTR name, LONG, Context*, LONG) override { return note("long", name); }
    HRESULT WriteULong(LPCWSTR name, ULONG, Context*, LONG) override { return note("unsigned", name); }
    HRESULT WriteDouble(LPCWSTR name, double, Context*, LONG) override { return note("double", name); }
    HRESULT WriteBool(LPCWSTR name, VARIANT_BOOL value, Context*, LONG) override {
        return note("bool", name, value ? "true" : "false");
    }
    HRESULT WriteVariant(LPCWSTR name, VARIANT, Context*, LONG) override { return note("variant", name); }
    HRESULT WriteString2(LPCWSTR name, BSTR value, Context*, LONG) override {
        return note("string2", name, toUtf8(viewOf(value)));
    }
    HRESULT WriteStringItem(LPCWSTR name, BSTR, LONG, Context*, LONG) override { return note("item", name); }
    HRESULT WriteObjectItem(LPCWSTR name, IHXXmlSerializer*, LONG, Context*, LONG) override {
        return note("item", name);
    }

    std::vector<std::string> members;

private:
    // An empty value leaves no trailing blank, so an empty description is noted as "string Desc".
    // Kinds that pass no value look the same.
    HRESULT note(std::string_view kind, LPCWSTR name, std::string_view value = {}) {
        members.push_back(std::string(kind) + " " + toUtf8(textOf(name)) + (value.empty() ? "" : " ") +
                          std::string(value));
        return S_OK;
    }
};

class VelovObject : public ScriptedList {
protected:
    VelovObject() { registerComponents({"hxlov", "msxml"}); }

    // LoadFromXmlString fills an object that exists already, so one is made first.
    static CComPtr<ILOVDataSource> loaded(const std::string& xml) {
        auto copy = newList("", "");
        LoadFromXmlString(query<IXmlSerializable>(copy), nullptr, bstr(xml));
        return copy;
    }
};

TEST_F(VelovObject, ASavedListLoadsWholeAndGivesTheSameRowsWithoutTheRepository) {
    ASSERT_OK(list->put_Name(bstr("Places")));
    const auto members = query<IXmlEventHandler>(list);
    ASSERT_OK(members->SetObjectProperty(u"GroupFields", fields({databaseField("t.Grouped")})));
    ASSERT_OK(members->SetBooleanProperty(u"ReportAvailable", VARIANT_TRUE));
    const auto spain = context({{"Country", {"Spain"}}});
    // Fetching values before saving records a first opening and a first request, which the copy's
    // calls are compared with at the end.
    const Rows rows = valuesOf(list, spain, {"City"});

    const std::string xml = xmlOf(list);
    // The pattern also fixes the order of the members, and from Cuid to ReportAvailable it allows
    // nothing in between.
    EXPECT_THAT(xml, testing::ContainsRegex("<Name>Places</Name>.*<Field .*<GroupFields .*Grouped.*<Cuid>places</Cuid>"
                                            "<EnterpriseToken>s3cr3tSERVER</EnterpriseToken>"
                                            "<RptInstanceCUID>places</RptInstanceCUID>"
                                            "<ReportAvailable>true</ReportAvailable>"));
    // With no stored objects left, a query for the definition would find nothing, so what the copy
    // knows must come from the XML.
    repository.objects.clear();
    const auto copy = loaded(xml);
    // Only the text from Cuid onwards has to be identical. The group fields stand before it and
    // are checked by name on the next line.
    EXPECT_THAT(xmlOf(copy), testing::EndsWith(xml.substr(xml.find("<Cuid>"))));
    EXPECT_THAT(xmlOf(copy), HasSubstr("Grouped"));
    EXPECT_EQ(valuesOf(copy, spain, {"City"}), rows);

    const auto openings = server->calls("initializationEx");
    const auto requests = server->calls("createRowsets");
    // Index 0 is the original's call and index 1 the copy's. The at(1) throws if the copy made no
    // call, which also guards the plain requests[1] below.
    EXPECT_EQ(openings.at(1).texts, openings[0].texts);
    EXPECT_EQ(requests.at(1).groupPaths, requests[0].groupPaths);
    EXPECT_EQ(requests[1].payload, requests[0].payload);
}

TEST_F(VelovObject, AListSavedBeforeItsFirstUseReadsItsDefinitionAfterLoading) {
    // The list is written here before any GetValues, so the loaded copy is the first to need the
    // definition. The repository keeps its objects this time.
    EXPECT_EQ(valuesOf(loaded(xmlOf(list)), nullptr, {"Country"}), (Rows{{"a"}}));
    EXPECT_THAT(server->calls("initializationEx").at(0).texts, ElementsAre(u"s3cr3tSERVER", u"places", u"hxlov"));
}

TEST_F(VelovObject, OnlyATextIsADefinitionAndItDropsTheReportInstance) {
    ASSERT_OK(getValues());
    EXPECT_HR(list->put_Definition(Value(7)), E_INVALIDARG);
    // The refused number must leave the list as it was, so the report instance is still written.
    EXPECT_THAT(xmlOf(list), HasSubstr("<RptInstanceCUID>places"));

    ASSERT_OK(list->put_Definition(Value("other")));
    EXPECT_EQ(get(list, &ILOVDataSource::get_Definition), Value("other"));
    // Accepting another definition drops the instance, which belonged to "places".
    EXPECT_THAT(xmlOf(list), Not(HasSubstr("<RptInstanceCUID>places")));
}

TEST_F(VelovObject, ACloneHasTheDefinitionAndTheSchemaButNotTheToken) {
    const auto levels = get(list, &ILOVDataSource::get_Schema);
    const auto clone = get(list, &ILOVDataSource::Clone, VARIANT_FALSE);
    EXPECT_EQ(get(clone, &ILOVDataSource::get_ClassName), u"Hxlov.VELOVDataSource");
    EXPECT_EQ(get(clone, &ILOVDataSource::get_Definition), Value("places"));
    EXPECT_EQ(get(clone, &ILOVDataSource::get_Schema), levels);
    EXPECT_THAT(xmlOf(clone), Not(HasSubstr(kToken)));
}

TEST_F(VelovObject, WritesItsStreamFormInTheOrderOfItsMembers) {
    ASSERT_OK(list->put_Name(bstr("Places")));
    ASSERT_OK(query<IXmlEventHandler>(list)->SetBooleanProperty(u"ReportAvailable", VARIANT_TRUE));
    ASSERT_OK(getValues());

    const auto writer = make<MemberList>();
    ASSERT_OK(query<IHXXmlSerializer>(list)->Serialize(writer, nullptr));
    // A missing object is still written, as "none". ElementsAre admits no other call, so Serialize
    // must not start or end an element itself.
    EXPECT_THAT(writer->members,
                ElementsAre("string Name Places", "string Desc", "object Field an object", "object GroupFields none",
                            "string Cuid places", "string EnterpriseToken s3cr3tSERVER",
                            "string RptInstanceCUID places", "bool ReportAvailable true"));
}

TEST_F(VelovObject, AHandlerKeepsTheLocaleOfItsMakingAndACloneHasTheDefaultOne) {
    const auto source = make<CVELOVDataSource>();
    ASSERT_OK(source->put_LocaleID(hnLocaleEnglishUK));
    // There is no locale before GetMissingInfo is first called. That call fixes the English one
    // although it returns nothing, and the later change to German does not reach it.
    EXPECT_EQ(source->promptLocale(), std::nullopt);
    EXPECT_FALSE(get(source, &ILOVDataSource::GetMissingInfo));
    ASSERT_OK(source->put_LocaleID(hnLocaleGerman));
    EXPECT_EQ(source->promptLocale(), LCID{hnLocaleEnglishUK});

    CComPtr<CVELOVDataSource> clone;
    // Clone creates its object through the class, so standing in for the class catches the clone
    // as a CVELOVDataSource. Its promptLocale could not be reached through ILOVDataSource.
    const ScriptedClass clones(CLSID_VELOVDataSource, [&] {
        clone = make<CVELOVDataSource>();
        return CComPtr<IUnknown>(clone->unknown());
    });
    get(source, &ILOVDataSource::Clone, VARIANT_TRUE);
    ASSERT_TRUE(clone);
    EXPECT_FALSE(get(clone, &ILOVDataSource::GetMissingInfo));
    // The clone takes neither the source's current German nor the British English its handler was
    // made with.
    EXPECT_EQ(clone->promptLocale(), LCID{kEnglishUnitedStates});
}

TEST(Payload, IsTheWholeOfAStreamAndOnlyOfASerialisableObject) {
    registerComponents({"hxengine"});
    const LogCapture log;
    const auto stream = create<IStream>(CLSID_MemoryStream);
    VRAhxlov::SeqOctet bytes;
    // A stream without bytes is an error and does not give an empty array.
    EXPECT_HR(comMethod([&] { IStreamToBinaryArray(stream, bytes); }), E_OUTOFMEMORY);

    // Writing leaves the stream's position at the end, yet all ten bytes must come back, so the
    // reading has to start from the beginning.
    ASSERT_OK(stream->Write("0123456789", 10, nullptr));
    IStreamToBinaryArray(stream, bytes);
    EXPECT_EQ(std::string(bytes.get_buffer(), bytes.get_buffer() + bytes.length()), "0123456789");

    // A memory stream is a valid object but no serialiser, so it is refused with a log entry
    // before anything is written.
    EXPECT_HR(comMethod([&] { serialize(stream, bytes); }), E_POINTER);
    EXPECT_THAT(log.text(), HasSubstr("NULL IHXXmlSerializer pointer@serialize"));
}

}  // namespace
}  // namespace hxlov::test
