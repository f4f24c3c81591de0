/*
 * Sends objects through the two XML forms, one made as a string by way of the DOM and one written
 * to a stream, and checks that they come back equal. The helpers saveDom, loadDom, saveStream and
 * loadStream wrap the serializers, and reloaded runs an object through both. Further tests load
 * files written by hand, look at the messages for mistakes in them, and go to the limits of depth
 * and chain length. Objects are compared with equal, so these tests lean on Equals being right.
 */
#include <gmock/gmock.h>

#include "fixture.h"
#include "support/small_stack.h"
#include "xml/nesting.h"
#include "xml/object_form.h"

namespace hxlov::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using XmlForms = EngineTest;

constexpr LONG kAllFlags = xmlSkipNullValues | xmlShareContent | xmlKeepVersion;

std::string saveDom(IUnknown* object) {
    return toUtf8(SaveToXmlString(query<IXmlSerializable>(object), serializationContext(kAllFlags)).view());
}

CComPtr<IUnknown> loadDom(const std::string& xml) {
    return CreateFromXmlString(bstr(xml), nullptr, serializationContext(kAllFlags));
}

// Wraps the content in a root element with the namespace, version and type that loading needs, so
// that a test shows only what it is about.
CComPtr<IUnknown> loadHandWritten(const std::string& className, const std::string& content) {
    return loadDom("<Root xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' version='2' xsi:type='HXEngine." +
                   className + "'>" + content + "</Root>");
}

std::string saveStream(IUnknown* object) {
    const auto stream = create<IStream>(CLSID_MemoryStream);
    throwIfFailed(create<IXmlStreamSerializer>(CLSID_XmlStreamSerializer)
                      ->Serialize(query<IHXXmlSerializer>(object), stream, kAllFlags));
    // Seeking to the end returns the length of what was written, which sizes the string. The
    // stream must then be wound back, or the read would find nothing.
    std::string xml(get(stream, &IStream::Seek, 0, STREAM_SEEK_END), '\0');
    throwIfFailed(stream->Seek(0, STREAM_SEEK_SET, nullptr));
    throwIfFailed(stream->Read(xml.data(), static_cast<ULONG>(xml.size()), nullptr));
    return xml;
}

CComPtr<IUnknown> loadStream(const std::string& xml) {
    const auto stream = create<IStream>(CLSID_MemoryStream);
    throwIfFailed(stream->Write(xml.data(), static_cast<ULONG>(xml.size()), nullptr));
    const auto serializer = create<IXmlStreamSerializer>(CLSID_XmlStreamSerializer);
    // The creator makes the objects for the type names in the file, so it has to be set before
    // Deserialize.
    throwIfFailed(serializer->put_ObjectCreator(create<IXmlObjectCreator>(CLSID_XmlObjectCreator)));
    return get(serializer, &IXmlStreamSerializer::Deserialize, stream);
}

/// The object as it comes back from the DOM form, and from the stream form.
template <class I>
std::vector<CComPtr<I>> reloaded(const CComPtr<I>& object) {
    // Both results are new objects, so a caller that builds a cycle has to cut it in each of them
    // as well as in the source.
    return {query<I>(loadDom(saveDom(object))), query<I>(loadStream(saveStream(object)))};
}

std::string failureOf(auto action) {
    try {
        action();
    } catch (const _com_error& error) {
        return toUtf8(error.text());
    }
    // Returned when nothing was thrown, so a test that looks for a message fails and shows why.
    return "no failure";
}

/// Sets one property of a new object, and reads it from each kind of copy.
template <class I>
void checkProperty(REFCLSID clsid, auto getter, auto putter, const auto& value) {
    const auto object = create<I>(clsid);
    ASSERT_OK((object.get()->*putter)(value));
    // The value has to differ from what a new object holds. Otherwise a form that dropped the
    // property would pass unnoticed.
    EXPECT_FALSE(equal(object, create<I>(clsid)));
    auto copies = reloaded(object);
    copies.push_back(deepClone(object));
    for (const auto& copy : copies) {
        EXPECT_TRUE(equal(object, copy));
        const auto kept = get(copy, getter);
        // Objects come back as other objects, so they are compared by content; plain values are
        // compared directly. The cast gives the expected value the same pointer type as the one
        // that was read.
        if constexpr (requires { kept->AddRef(); }) {
            EXPECT_TRUE(equal(kept, decltype(kept)(value)));
        } else {
            EXPECT_EQ(kept, value);
        }
    }
}

// Builds the class id and the accessor names from the words given, and names the property in the
// message when a check inside fails.
#define CHECK(I, Class, name, value)                                            \
    {                                                                           \
        SCOPED_TRACE(#Class "." #name);                                         \
        checkProperty<I>(CLSID_##Class, &I::get_##name, &I::put_##name, value); \
    }

TEST_F(XmlForms, EveryPropertySurvivesBothFormsAndAClone) {
    // Holds what XML escapes, spaces at both ends that a reader might trim, a letter beyond ASCII
    // and a character that takes two UTF-16 units.
    const CComBSTR text = bstr(" <ä> & 😀 ");
    const auto field = databaseField("t.c");
    const auto logon = connectionInfo({.server = "here"});
    const auto bag = get(logon, &IOHXConnectionInfo::get_Attributes);
    // A minimum or maximum is a single value object, taken here out of a list of one.
    const auto limit = query<IOHXDiscreteValue>(items(values({5})).at(0));
    const auto tables = get(twoTables(), &IQueryDefinition::get_Tables);
    const auto joins = get(twoTables(), &IQueryDefinition::get_TableJoin);

    // A new property needs a line here with a value other than its default. That is why some lines
    // set false or 0: a new ParameterField has AllowCustomValues on, and its ValueRangeKind is not
    // 0. The Sibling line also takes a chain of 701 fields through both forms.
    CHECK(IOHXDiscreteValue, EngineDiscreteValue, Value, CComVariant(text))
    CHECK(IOHXDiscreteValue, EngineDiscreteValue, Description, text)
    CHECK(IOHXRangeValue, EngineRangeValue, BeginValue, CComVariant::fromDate(38053.5))
    CHECK(IOHXRangeValue, EngineRangeValue, EndValue, CComVariant(VT_NULL))
    CHECK(IOHXRangeValue, EngineRangeValue, LowerBoundType, hxRangeValueBoundTypeExclusive)
    CHECK(IOHXRangeValue, EngineRangeValue, UpperBoundType, hxRangeValueBoundTypeInclusive)
    CHECK(IOHXRangeValue, EngineRangeValue, Description, text)
    CHECK(IOHXDatabaseField, DatabaseField, Name, text)
    CHECK(IOHXDatabaseField, DatabaseField, Type, hxFieldValueTypeInt8sField)
    CHECK(IOHXDatabaseField, DatabaseField, Length, 9)
    CHECK(IOHXDatabaseField, DatabaseField, Description, text)
    CHECK(IOHXDatabaseField, DatabaseField, HeadingText, text)
    CHECK(IOHXDatabaseField, DatabaseField, Attributes, bag)
    CHECK(IOHXDatabaseField, DatabaseField, TableAlias, text)
    CHECK(IOHXDataField, DataField, DataName, text)
    CHECK(IOHXParameterField, ParameterField, Name, text)
    CHECK(IOHXParameterField, ParameterField, ColumnName, text)
    CHECK(IOHXParameterField, ParameterField, DefaultValues, values({1, "a"}))
    CHECK(IOHXParameterField, ParameterField, CurrentValues, values({2.5}))
    CHECK(IOHXParameterField, ParameterField, AllowMultipleValues, VARIANT_TRUE)
    CHECK(IOHXParameterField, ParameterField, Nullable, VARIANT_TRUE)
    CHECK(IOHXParameterField, ParameterField, MinimumValue, limit)
    CHECK(IOHXParameterField, ParameterField, MaximumValue, limit)
    CHECK(IOHXParameterField, ParameterField, EditMask, text)
    CHECK(IOHXParameterField, ParameterField, AllowCustomValues, VARIANT_FALSE)
    CHECK(IOHXParameterField, ParameterField, SortMethod, 6)
    CHECK(IOHXParameterField, ParameterField, SortByDescription, 5)
    CHECK(IOHXParameterField, ParameterField, ValueRangeKind, 0)
    CHECK(IOHXParameterField, ParameterField, ValueDisplayKind, 0)
    CHECK(IOHXConnectionInfo, ConnectionInfo, UserName, text)
    CHECK(IOHXConnectionInfo, ConnectionInfo, Password, text)
    CHECK(IOHXConnectionInfo, ConnectionInfo, Attributes, bag)
    CHECK(IOHXConnectionInfo, ConnectionInfo, Kind, hxConnectionInfoKindQuery)
    CHECK(IOHXTable, Table, Name, text)
    CHECK(IOHXTable, Table, Owner, text)
    CHECK(IOHXTable, Table, Alias, text)
    CHECK(IOHXTable, Table, ConnectionInfo, logon)
    CHECK(IOHXTable, Table, Fields, fields({field}))
    CHECK(IOHXTable, Table, Parameters, fields({parameter("p")}))
    CHECK(IOHXDatabase, Database, Tables, tables)
    CHECK(IQueryLink, QueryLink, SourceField, field)
    CHECK(IQueryLink, QueryLink, TargetField, field)
    CHECK(IQueryLink, QueryLink, LinkOperator, queryLinkGreaterOrEqual)
    CHECK(IQueryJoin, QueryJoin, SourceTableAlias, text)
    CHECK(IQueryJoin, QueryJoin, TargetTableAlias, text)
    CHECK(IQueryJoin, QueryJoin, JoinType, queryJoinFullOuter)
    CHECK(IQueryJoin, QueryJoin, Links, get(join("a.b", "c.d"), &IQueryJoin::get_Links))
    CHECK(IQueryDefinition, QueryDefinition, Tables, tables)
    CHECK(IQueryDefinition, QueryDefinition, TableJoin, joins)
    CHECK(ILOVField, LOVField, Name, text)
    CHECK(ILOVField, LOVField, Description, text)
    CHECK(ILOVField, LOVField, Field, field)
    CHECK(ILOVField, LOVField, Sibling, siblingChain(700))
    CHECK(ILOVField, LOVField, Child, siblingChain(1))
    CHECK(ILOVField, LOVField, SortOrder, LOVDSSortOrderDescending)
    CHECK(ILOVNode, LOVNode, Name, text)
    CHECK(ILOVNode, LOVNode, Values, values({Value::any(), "", true}))
    CHECK(IOHXGroupPath, GroupPath, LevelIndex, 0)
    CHECK(IOHXGroupPath, GroupPath, Segments, names({"A[x]", "", "B[*]"}))
    CHECK(IOHXRowsetMetaData, RowsetMetaData, Fields, fields({field}))
    CHECK(IReportOptions, ReportOptions, BooleanOptionA, VARIANT_TRUE)
    CHECK(IReportOptions, ReportOptions, BooleanOptionB, VARIANT_TRUE)
    CHECK(IReportOptions, ReportOptions, BooleanOptionC, VARIANT_TRUE)
    CHECK(IReportOptions, ReportOptions, MaxRowsetRecords, 9)
    CHECK(IOHXTableJoin, Join, SourceTableAlias, text)
    CHECK(IOHXTableJoin, Join, TargetTableAlias, text)
    CHECK(IOHXTableJoin, Join, JoinType, hxTableJoinNotEqual)
    CHECK(IOHXTableJoin, Join, SourceFields, names({"a"}))
    CHECK(IOHXTableJoin, Join, TargetFields, names({"a"}))
    CHECK(IOHXDateCondition, DateCondition, Condition, hxDateConditionBySecond)
    CHECK(IOHXGroup, Group, ConditionField, field)
    CHECK(IFieldObject, FieldObject, DataSource, text)
    CHECK(IFieldObject, FieldObject, FieldValueType, hxFieldValueTypeUnknownField)
}

TEST_F(XmlForms, SharedObjectsCyclesAndWideIntegersSurvive) {
    // One connection used by two tables must not come back as two equal ones, which equal alone
    // might not tell.
    for (const auto& copy : reloaded(twoTables())) EXPECT_TRUE(sharesOneConnection(copy));

    const auto root = schema({{{"A", "t.a"}}, {{"B", "t.b"}}});
    const auto child = get(root, &ILOVField::get_Child);
    // The shortest cycle, a field that is its own sibling. It can be written only as a reference
    // to an element that is not yet finished.
    ASSERT_OK(child->put_Sibling(child));
    for (const auto& copy : reloaded(root)) {
        const auto node = get(copy, &ILOVField::get_Child);
        EXPECT_EQ(get(node, &ILOVField::get_Sibling), node);
        ASSERT_OK(node->put_Sibling(nullptr));
    }
    ASSERT_OK(child->put_Sibling(nullptr));

    // The first number is one beyond 2 to the power of 53, where a double begins to skip whole
    // numbers, and the second is the largest of 64 bits. Either would change if it passed through
    // a double on the way.
    const auto choices = context({{"A", {LONGLONG{-9007199254740993}, ~ULONGLONG{0}}}});
    for (const auto& copy : reloaded(choices)) {
        Row digits;
        for (const auto& item : items(get(get(copy, &ILOVContext::get_Node, 0), &ILOVNode::get_Values))) {
            digits.push_back(toUtf8(get(item, &IOHXValue::ComputeText).view()));
        }
        EXPECT_EQ(digits, (Row{"-9007199254740993", "18446744073709551615"}));
    }
}

TEST_F(XmlForms, ABagKeepsTheObjectsInIt) {
    const auto bag = create<IOHXPropertyBag>(CLSID_PropertyBag);
    // Neither a name with a space nor the empty name below could be the name of an element, so the
    // forms have to carry property names in another way.
    ASSERT_OK(bag->put_ObjectValue(bstr("Private Data"), connectionInfo({.server = "inner"})));
    ASSERT_OK(bag->put_LongValue(bstr(""), 1));
    for (const auto& copy : reloaded(bag)) EXPECT_TRUE(equal(bag, copy));

    // A bag accepts an object that cannot be saved. The error comes at saving, so the object is
    // not left out silently.
    ASSERT_OK(bag->put_ObjectValue(bstr("stranger"), make<Stranger>()));
    EXPECT_THAT(failureOf([&] { saveDom(bag); }), HasSubstr("no XML form"));
}

TEST_F(XmlForms, NeitherFormHoldsAPasswordInTheClear) {
    const auto logon = connectionInfo({.user = "ann", .password = "hunter2"});
    // The user name shows that the connection was written at all. The password must still come
    // back on loading, as the test of the properties checks, so leaving it out would not do.
    for (const std::string& xml : {saveDom(logon), saveStream(logon)}) {
        EXPECT_THAT(xml, HasSubstr("ann"));
        EXPECT_THAT(xml, Not(HasSubstr("hunter2")));
    }
}

TEST_F(XmlForms, AFileIsShortAndCanBeWrittenByHand) {
    // The second table refers to the connection of the first by its id alone. Elements may come in
    // another order, here Alias before Name, white space around a word does not count, and what is
    // left out keeps its default.
    const auto written = loadHandWritten("QueryDefinition", R"(
        <Tables>
          <Table xsi:type="HXEngine.Table">
            <Name>country</Name> <Alias>c</Alias>
            <ConnectionInfo xsi:type="HXEngine.ConnectionInfo" id="1">
              <Attributes>
                <Property Name="Database DLL">SQLite3</Property>
                <Property Name="Database Name">places.db</Property>
              </Attributes>
            </ConnectionInfo>
          </Table>
          <Table xsi:type="HXEngine.Table">
            <Alias>r</Alias> <Name>region</Name> <ConnectionInfo id="1"/>
            <Parameters> <Field xsi:type="HXEngine.ParameterField"><Name>Kind</Name></Field> </Parameters>
          </Table>
        </Tables>
        <Joins>
          <Join xsi:type="HXEngine.QueryJoin">
            <SourceTableAlias>c</SourceTableAlias> <TargetTableAlias>r</TargetTableAlias>
            <JoinType> LeftOuter </JoinType>
            <Links>
              <Link xsi:type="HXEngine.QueryLink">
                <SourceField xsi:type="HXEngine.DatabaseField"><Name>code</Name><TableAlias>c</TableAlias></SourceField>
                <TargetField xsi:type="HXEngine.DatabaseField"><Name>country</Name><TableAlias>r</TableAlias></TargetField>
              </Link>
            </Links>
          </Join>
        </Joins>)");
    EXPECT_TRUE(equal(query<IQueryDefinition>(written), twoTables()));

    const std::string saved = saveDom(written);
    // Saved again, the elements follow each other without white space, and the field of the
    // parameter ends right after its name because its other properties are left out.
    EXPECT_THAT(saved, HasSubstr("<JoinType>LeftOuter</JoinType><Links><Link "));
    EXPECT_THAT(saved, HasSubstr("<Name>Kind</Name></Field>"));
}

TEST_F(XmlForms, LoadingReplacesWhatTheObjectHeld) {
    const auto used = table(connectionInfo({}), "old", "o", {parameter("p")});
    const auto plain = table(nullptr, "new");
    // The plain table has no alias, connection or parameters in its file. Loading therefore has to
    // reset what the used table held, not just set what it finds.
    LoadFromXmlString(query<IXmlSerializable>(used), serializationContext(kAllFlags), bstr(saveDom(plain)));
    EXPECT_TRUE(equal(used, plain));
}

TEST_F(XmlForms, AMistakeInAFileIsAnErrorThatNamesItsElement) {
    // The description is a part of the message that must appear. In the second case the misspelt
    // element is inside the child, and the message has to name it there. An element without type,
    // id or content means null, which a collection refuses, while one with content but no type is
    // an error of its own.
    const struct {
        const char* className;
        const char* content;
        const char* description;
    } cases[] = {
        {"LOVField", "<SortOrder>Upward</SortOrder>", "<SortOrder> of HXEngine.LOVField: \"Upward\""},
        {"LOVField", "<Child xsi:type='HXEngine.LOVField'><Nmae/></Child>",
         "<Nmae> of HXEngine.LOVField: there is no such"},
        {"LOVField", "<Name>a</Name><Name>b</Name>", "more than once"},
        {"LOVField", "<Child><Name>a</Name></Child>", "no attribute xsi:type"},
        {"LOVField", "<Child id='7'/>", "has that id"},
        {"LOVField", "<Child xsi:type='HXEngine.Table'/>", "<Child>"},
        {"LOVField", "<Child xsi:type='HXEngine.Nothing'/>", "<Child>"},
        {"ParameterField", "<Nullable>yes</Nullable>", "neither true nor false"},
        {"ParameterField", "<Length>long</Length>", "<Length>"},
        {"QueryDefinition", "<Tables><Table/></Tables>", "is null"},
        {"PropertyBag", "<Property>x</Property>", "no attribute Name"},
        {"PropertyBag", "<Property Name='a' xsi:type='HXEngine.Table'/>", "no attribute VariantType"},
        {"ConnectionInfo", "<Password>hunter2</Password>", "not stored in the clear"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT(failureOf([&] { loadHandWritten(each.className, each.content); }), HasSubstr(each.description))
            << each.content;
    }
}

TEST_F(XmlForms, WhatIsTooDeepToLoadIsNotSaved) {
    // The bag is written without a type, and is a level all the same.
    const auto field = databaseField("t.c");
    // Gives the bag something to write, so that it appears in the file.
    ASSERT_OK(get(field, &IOHXField::get_Attributes)->put_LongValue(bstr("n"), 1));
    // siblingChain makes one field more than its argument, so there are kMaxObjectNesting - 1 of
    // them. With the database field and its bag, exactly kMaxObjectNesting levels lie below the
    // outermost object, the most that may be saved and loaded.
    const auto chain = siblingChain(kMaxObjectNesting - 2);
    // The field has to hang from the last sibling, the deepest one, to add to the depth.
    auto last = chain;
    while (const auto next = get(last, &ILOVField::get_Sibling)) last = next;
    ASSERT_OK(last->put_Field(field));
    EXPECT_TRUE(equal(chain, query<ILOVField>(loadDom(saveDom(chain)))));

    const auto longer = create<ILOVField>(CLSID_LOVField);
    // One level more in front is one too many. Saving has to fail here, since the file could not
    // be loaded again.
    ASSERT_OK(longer->put_Sibling(chain));
    EXPECT_HR(comMethod([&] { saveDom(longer); }), kNestedTooDeeply);
}

TEST_F(XmlForms, AFlatFileWhoseReferencesMakeALongChainIsReleased) {
    std::string content = "<Object xsi:type='HXEngine.Objects' id='1'/>";
    for (int id = 2; id <= 5'000; ++id) {
        // Each object contains a reference to the one before it, which has already been read. The
        // file is only a few elements deep, so a limit on nesting does not stop it, yet the
        // objects form a chain of 5,000.
        content += "<Object xsi:type='HXEngine.Objects' id='" + std::to_string(id) + "'><Object id='" +
                   std::to_string(id - 1) + "'/></Object>";
    }
    auto loaded = loadHandWritten("Objects", content);
    // A release that called itself for each link would run out of stack here.
    onSmallStack([&] { loaded = nullptr; });
}

TEST_F(XmlForms, AValueWithoutAWordIsNotSaved) {
    // Join types are saved as words such as LeftOuter. 3 has none, and writing the bare number
    // would make a file that cannot be read back.
    const auto odd = join("a.b", "c.d", static_cast<QueryJoinTypeEnum>(3));
    EXPECT_THAT(failureOf([&] { saveDom(odd); }), HasSubstr("Cannot save <JoinType>"));
}

TEST_F(XmlForms, TheStreamFormPutsNoNullIntoACollection) {
    // Calls the handler directly, as the reader of the stream form does when it has finished an
    // inner element. An object of the wrong kind is refused with another code than null.
    const auto tables = create<IXmlEventHandler>(CLSID_Tables);
    EXPECT_HR(tables->SetObjectProperty(u"Table", nullptr), E_INVALIDARG);
    EXPECT_HR(tables->SetObjectProperty(u"Table/Deeper", nullptr), E_INVALIDARG);
    EXPECT_HR(tables->SetObjectProperty(u"Table", names({})), E_NOINTERFACE);
    // None of the refused calls may have added an item.
    EXPECT_TRUE(items(query<IOHXTables>(tables)).empty());
    EXPECT_HR(create<IXmlEventHandler>(CLSID_EngineValues)->SetObjectProperty(u"Item", names({})), E_NOINTERFACE);
}

TEST_F(XmlForms, TheStreamFormKeepsWhatFollowsANul) {
    const auto node = create<ILOVNode>(CLSID_LOVNode);
    // The length is given because a plain literal would end at the NUL. XML allows no NUL, not
    // even as a character reference, so the stream form has to encode such a text in its own way.
    ASSERT_OK(node->put_Name(CComBSTR({u"a\0b", 3})));
    EXPECT_TRUE(equal(node, query<ILOVNode>(loadStream(saveStream(node)))));
}

}  // namespace
}  // namespace hxlov::test
