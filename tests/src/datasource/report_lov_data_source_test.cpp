// The object's properties, its copies and its XML forms. Its values are tested in end_to_end/.

#include "datasource/report_lov_data_source.h"

#include <gmock/gmock.h>

#include "hxlov/serialization.h"
#include "lists/lists.h"
#include "support/com.h"
#include "xml/object_form.h"

namespace hxlov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

CComPtr<ILOVDataSource> newList() { return create<ILOVDataSource>(CLSID_ReportLOVDataSource); }

CComPtr<ILOVField> schemaOf(ILOVDataSource* list) { return get(list, &ILOVDataSource::get_Schema); }

CComPtr<IQueryDefinition> definitionOf(ILOVDataSource* list) {
    return tryQuery<IQueryDefinition>(objectOf(get(list, &ILOVDataSource::get_Definition)));
}

/// An object that cannot be copied, and says why.
class UncopyableDefinition final : public ComObject<IQueryDefinition> {
public:
    HRESULT Clone(VARIANT_BOOL, IQueryDefinition**) override {
        return setComErrorInfo(E_ACCESSDENIED, {}, u"", u"locked");
    }
    HRESULT CopyTo(IQueryDefinition*, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT Equals(IQueryDefinition*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT get_ClassName(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Tables(IOHXTables**) override { return E_NOTIMPL; }
    HRESULT put_Tables(IOHXTables*) override { return E_NOTIMPL; }
    HRESULT get_TableJoin(IQueryJoins**) override { return E_NOTIMPL; }
    HRESULT put_TableJoin(IQueryJoins*) override { return E_NOTIMPL; }
};

/// With this in it, a schema cannot be copied either.
class UncopyableNode final : public ComObject<ILOVField> {
public:
    HRESULT Clone(VARIANT_BOOL, ILOVField**) override { return E_ACCESSDENIED; }
    HRESULT CopyTo(ILOVField*, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT Equals(ILOVField*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT get_ClassName(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_Name(BSTR) override { return E_NOTIMPL; }
    HRESULT get_Description(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_Description(BSTR) override { return E_NOTIMPL; }
    HRESULT get_Field(IOHXField**) override { return E_NOTIMPL; }
    HRESULT put_Field(IOHXField*) override { return E_NOTIMPL; }
    HRESULT get_Sibling(ILOVField**) override { return E_NOTIMPL; }
    HRESULT put_Sibling(ILOVField*) override { return E_NOTIMPL; }
    HRESULT get_Child(ILOVField**) override { return E_NOTIMPL; }
    HRESULT put_Child(ILOVField*) override { return E_NOTIMPL; }
    HRESULT get_SortOrder(LOVDSSortOrderEnum*) override { return E_NOTIMPL; }
    HRESULT put_SortOrder(LOVDSSortOrderEnum) override { return E_NOTIMPL; }
};

class ReportDataSource : public testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents({"hxlov", "hxengine", "msxml"}); }

    void SetUp() override {
        ASSERT_OK(m_list->put_Name(bstr("Places <&>")));
        ASSERT_OK(m_list->put_Description(bstr("Where we sell")));
    }

    /// `other` has equal properties, in objects of its own.
    void expectIndependentCopy(ILOVDataSource* other) {
        EXPECT_EQ(get(other, &ILOVDataSource::get_Name), u"Places <&>");
        EXPECT_EQ(get(other, &ILOVDataSource::get_Description), u"Where we sell");
        EXPECT_NE(schemaOf(other), m_schema);
        EXPECT_NE(definitionOf(other), m_definition);
        EXPECT_TRUE(get(m_schema, &ILOVField::Equals, schemaOf(other)));
        EXPECT_TRUE(get(m_definition, &IQueryDefinition::Equals, definitionOf(other)));
    }

    CComPtr<IOHXConnectionInfo> m_logon = connectionInfo({"drv", "host", "sales", "ann", "open sesame"});
    CComPtr<IQueryDefinition> m_definition =
        queryDefinition({table(m_logon, "country", "c", {parameter("Code")}), table(m_logon, "region", "r")},
                        {join("c.code", "r.country", queryJoinLeftOuter)});
    CComPtr<ILOVField> m_schema =
        schema({{{"Country", "c.name"}, {{"Code", "c.code"}}}, {{"Region", "r.name"}, {}, LOVDSSortOrderDescending}});
    CComPtr<ILOVDataSource> m_list = reportList(m_definition, m_schema);
};

TEST_F(ReportDataSource, StartsEmpty) {
    const auto list = newList();
    EXPECT_EQ(get(list, &ILOVDataSource::get_Name), nullptr);
    EXPECT_EQ(get(list, &ILOVDataSource::get_Definition), CComVariant(VT_DISPATCH));
    EXPECT_EQ(get(list, &ILOVDataSource::get_ClassName), u"ReportLOVDataSource");
    EXPECT_FALSE(get(list, &ILOVDataSource::GetMissingInfo));

    const auto errors = query<ISupportErrorInfo>(list);
    EXPECT_OK(errors->InterfaceSupportsErrorInfo(ILOVDataSource::kIid));
    EXPECT_HR(errors->InterfaceSupportsErrorInfo(IDispatch::kIid), S_FALSE);
}

TEST_F(ReportDataSource, TakesOnlyAnObjectAsItsDefinition) {
    EXPECT_HR(m_list->put_Definition(CComVariant()), E_POINTER);
    EXPECT_HR(m_list->put_Definition(CComVariant(VT_NULL)), E_POINTER);
    EXPECT_HR(m_list->put_Definition(Value("a CUID")), E_INVALIDARG);
    EXPECT_EQ(definitionOf(m_list), m_definition);

    EXPECT_OK(m_list->put_Definition(CComVariant(query<IUnknown>(m_schema).get())));
    EXPECT_FALSE(definitionOf(m_list));
}

TEST_F(ReportDataSource, IsCopiedDeeplyOnlyForVariantTrue) {
    expectIndependentCopy(get(m_list, &ILOVDataSource::Clone, VARIANT_TRUE));
    for (const VARIANT_BOOL shallow : {VARIANT_FALSE, VARIANT_BOOL{1}}) {
        const auto copy = get(m_list, &ILOVDataSource::Clone, shallow);
        EXPECT_EQ(schemaOf(copy), m_schema);
        EXPECT_EQ(definitionOf(copy), m_definition);
    }
    EXPECT_HR(m_list->CopyTo(nullptr, VARIANT_TRUE), E_INVALIDARG);
}

TEST_F(ReportDataSource, AHandlerKeepsTheLocaleOfItsMakingAndACloneHasTheDefaultOne) {
    const auto source = make<CReportLOVDataSource>();
    ASSERT_OK(source->put_LocaleID(hnLocaleEnglishUK));
    EXPECT_EQ(source->promptLocale(), std::nullopt);
    EXPECT_FALSE(get(source, &ILOVDataSource::GetMissingInfo));
    ASSERT_OK(source->put_LocaleID(hnLocaleGerman));
    EXPECT_EQ(source->promptLocale(), LCID{hnLocaleEnglishUK});

    CComPtr<CReportLOVDataSource> clone;
    const ScriptedClass clones(CLSID_ReportLOVDataSource, [&] {
        clone = make<CReportLOVDataSource>();
        return CComPtr<IUnknown>(clone->unknown());
    });
    get(source, &ILOVDataSource::Clone, VARIANT_TRUE);
    ASSERT_TRUE(clone);
    EXPECT_FALSE(get(clone, &ILOVDataSource::GetMissingInfo));
    EXPECT_EQ(clone->promptLocale(), LCID{kEnglishUnitedStates});
}

TEST_F(ReportDataSource, WhatTheSourceLacksIsClearedOnlyByAShallowCopy) {
    ASSERT_OK(newList()->CopyTo(m_list, VARIANT_TRUE));
    EXPECT_TRUE(schemaOf(m_list) && definitionOf(m_list));
    ASSERT_OK(newList()->CopyTo(m_list, VARIANT_FALSE));
    EXPECT_FALSE(schemaOf(m_list) || definitionOf(m_list));
}

TEST_F(ReportDataSource, ADeepCopyFailsWhenItsPartsCannotBeCloned) {
    EXPECT_HR(reportList(nullptr, make<UncopyableNode>())->CopyTo(m_list, VARIANT_TRUE), E_ACCESSDENIED);
    EXPECT_EQ(schemaOf(m_list), m_schema);

    CComPtr<ILOVDataSource> clone;
    EXPECT_HR(reportList(make<UncopyableDefinition>(), m_schema)->Clone(VARIANT_TRUE, clone.put()), E_ACCESSDENIED);
    EXPECT_EQ(takeErrorDescription(), "locked");
    EXPECT_FALSE(clone);
}

TEST_F(ReportDataSource, SurvivesAsADocumentWithoutShowingItsPassword) {
    const auto xml = SaveToXmlString(query<IXmlSerializable>(m_list), serializationContext());
    EXPECT_THAT(toUtf8(xml.view()), Not(HasSubstr("open sesame")));

    const auto loaded = newList();
    LoadFromXmlString(query<IXmlSerializable>(loaded), serializationContext(), xml);
    expectIndependentCopy(loaded);

    LoadFromXmlString(query<IXmlSerializable>(loaded), serializationContext(), bstr("<List><Name>Bare</Name></List>"));
    EXPECT_EQ(get(loaded, &ILOVDataSource::get_Name), u"Bare");
    EXPECT_FALSE(schemaOf(loaded) || definitionOf(loaded));
}

TEST_F(ReportDataSource, SurvivesAsAStream) {
    const auto serializer = create<IXmlStreamSerializer>(CLSID_XmlStreamSerializer);
    const auto stream = create<IStream>(CLSID_MemoryStream);
    ASSERT_OK(serializer->put_ObjectCreator(create<IXmlObjectCreator>(CLSID_XmlObjectCreator)));
    ASSERT_OK(serializer->Serialize(query<IHXXmlSerializer>(m_list), stream, xmlSkipNullValues | xmlShareContent));
    expectIndependentCopy(query<ILOVDataSource>(get(serializer, &IXmlStreamSerializer::Deserialize, stream)));
}

}  // namespace
}  // namespace hxlov::test
