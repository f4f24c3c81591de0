// lovsamples: builds the sample database, defines two lists over it, saves them and stores them in the repository.

#include <iostream>

#include "hxlov/hxlov.h"
#include "hxlov/repository.h"
#include "hxlov/serialization.h"
#include "msxml/dom.h"
#include "places_database.h"
#include "win32/text.h"

using namespace hxlov;

namespace {

constexpr const char* kIsoCodes = "/usr/share/iso-codes/json";

// Each call makes a connection of its own. places() calls this twice with one path, so both of its
// tables name the same driver and file.
CComPtr<IOHXTable> table(LPCWSTR name, const std::filesystem::path& database) {
    const auto connection = create<IOHXConnectionInfo>(CLSID_ConnectionInfo);
    const auto attributes = get(connection, &IOHXConnectionInfo::get_Attributes);
    throwIfFailed(attributes->put_StringValue(CComBSTR(connection::kDriver), CComBSTR(u"SQLite3")));
    throwIfFailed(attributes->put_StringValue(CComBSTR(connection::kDatabase), CComBSTR(toUtf16(database.native()))));

    auto result = create<IOHXTable>(CLSID_Table);
    throwIfFailed(result->put_Name(CComBSTR(name)));
    throwIfFailed(result->put_ConnectionInfo(connection));
    return result;
}

// The tables in this program are given a name but no alias, so callers pass the table's name as
// the alias.
CComPtr<IOHXField> column(LPCWSTR tableAlias, LPCWSTR name) {
    auto field = create<IOHXDatabaseField>(CLSID_DatabaseField);
    throwIfFailed(field->put_TableAlias(CComBSTR(tableAlias)));
    throwIfFailed(field->put_Name(CComBSTR(name)));
    return field;
}

// Both tables must have the shared column under the same name: here countries.CountryCode is
// linked to subdivisions.CountryCode.
CComPtr<IQueryJoin> innerJoin(LPCWSTR source, LPCWSTR target, LPCWSTR sharedColumn) {
    const auto link = create<IQueryLink>(CLSID_QueryLink);
    throwIfFailed(link->put_SourceField(column(source, sharedColumn)));
    throwIfFailed(link->put_TargetField(column(target, sharedColumn)));

    auto join = create<IQueryJoin>(CLSID_QueryJoin);
    throwIfFailed(join->put_SourceTableAlias(CComBSTR(source)));
    throwIfFailed(join->put_TargetTableAlias(CComBSTR(target)));
    throwIfFailed(get(join, &IQueryJoin::get_Links)->Add(link));
    return join;
}

/// A description field, followed by the description fields from `sibling` on.
CComPtr<ILOVField> field(LPCWSTR tableAlias, LPCWSTR name, ILOVField* sibling = nullptr) {
    // The node takes the column's name as its own. Nested calls build the chain from its end, so
    // field(Country, field(CountryCode, field(Flag))) runs from Country over CountryCode to Flag.
    auto node = create<ILOVField>(CLSID_LOVField);
    throwIfFailed(node->put_Name(CComBSTR(name)));
    throwIfFailed(node->put_Field(column(tableAlias, name)));
    throwIfFailed(node->put_Sibling(sibling));
    return node;
}

// Makes the head of a chain of siblings into a level. The sort order and the next level are set on
// the head alone, and the same object is returned, not a copy.
CComPtr<ILOVField> level(CComPtr<ILOVField> fields, ILOVField* nextLevel = nullptr) {
    throwIfFailed(fields->put_SortOrder(LOVDSSortOrderAscending));
    throwIfFailed(fields->put_Child(nextLevel));
    return fields;
}

// The schema's fields refer to tables by alias, so the query passed here has to hold the tables
// that the schema names.
CComPtr<ILOVDataSource> list(LPCWSTR name, IQueryDefinition* query, ILOVField* schema) {
    auto source = create<ILOVDataSource>(CLSID_ReportLOVDataSource);
    throwIfFailed(source->put_Name(CComBSTR(name)));
    throwIfFailed(source->put_Definition(CComVariant(query)));
    throwIfFailed(source->put_Schema(schema));
    return source;
}

/// Country, then the type of subdivision, then the subdivision.
CComPtr<ILOVDataSource> places(const std::filesystem::path& database) {
    const auto query = create<IQueryDefinition>(CLSID_QueryDefinition);
    const auto tables = get(query, &IQueryDefinition::get_Tables);
    throwIfFailed(tables->Add(table(u"countries", database)));
    throwIfFailed(tables->Add(table(u"subdivisions", database)));
    throwIfFailed(
        get(query, &IQueryDefinition::get_TableJoin)->Add(innerJoin(u"countries", u"subdivisions", u"CountryCode")));

    // The levels are built from the innermost outwards, because level() takes the next one ready
    // made. Subdivision is described by its code, Country by its code and flag, and Type has no
    // description.
    const auto subdivision = level(field(u"subdivisions", u"Subdivision", field(u"subdivisions", u"SubdivisionCode")));
    const auto type = level(field(u"subdivisions", u"Type"), subdivision);
    const auto descriptions = field(u"countries", u"CountryCode", field(u"countries", u"Flag"));
    return list(u"places", query, level(field(u"countries", u"Country", descriptions), type));
}

/// The subdivisions of one country, which a parameter asks for.
CComPtr<ILOVDataSource> subdivisions(const std::filesystem::path& database) {
    // The parameter bears the name of the column it is meant for and gets no current value here,
    // only default values to choose from.
    const auto country = create<IOHXParameterField>(CLSID_ParameterField);
    throwIfFailed(country->put_Name(CComBSTR(u"CountryCode")));
    throwIfFailed(country->put_Description(CComBSTR(u"Code of the country")));
    throwIfFailed(country->put_Type(hxFieldValueTypeStringField));
    // Only the first entry has to spell out std::pair: it fixes the element type as a pair of
    // pointers, to which the other entries are converted.
    for (const auto& [code, name] : {std::pair(u"AD", u"Andorra"), {u"GL", u"Greenland"}, {u"LU", u"Luxembourg"}}) {
        const auto choice = create<IOHXDiscreteValue>(CLSID_EngineDiscreteValue);
        // The value is the two-letter code, as the CountryCode column holds it, and the country's
        // name is only its description.
        throwIfFailed(choice->put_Value(CComVariant(code)));
        throwIfFailed(choice->put_Description(CComBSTR(name)));
        // The choice goes in as an object, not as its bare value, so that the description stays
        // with it.
        throwIfFailed(get(country, &IOHXParameterField::get_DefaultValues)->Add(CComVariant(choice.get())));
    }
    // This table object belongs to this list alone, so the parameter does not affect places(),
    // which makes its own.
    const auto filtered = table(u"subdivisions", database);
    throwIfFailed(get(filtered, &IOHXTable::get_Parameters)->Add(country));

    const auto query = create<IQueryDefinition>(CLSID_QueryDefinition);
    throwIfFailed(get(query, &IQueryDefinition::get_Tables)->Add(filtered));
    // Type is a description here and not a level of its own, so this list has a single level.
    return list(u"subdivisions", query, level(field(u"subdivisions", u"Subdivision", field(u"subdivisions", u"Type"))));
}

/// The root element names the object's class, and the object saves itself into it.
void save(ILOVDataSource* source, const std::filesystem::path& file) {
    const auto object = query<IXmlSerializable>(source);
    // The class name serves both as the root's tag and as its xsi:type. A loader needs the latter
    // to create the right object before that object can read the element.
    const CComBSTR className = get(object, &IXmlSerializable::GetClassName);
    const auto document = create<IXMLDOMDocument>(CLSID_FreeThreadedDOMDocument40);
    const auto root = get(document, &IXMLDOMDocument::createElement, className);
    // setAttribute writes a name as it stands, so the prefix is declared by hand. Without this the
    // xsi in the next attribute would be unbound in the saved file.
    throwIfFailed(
        root->setAttribute(CComBSTR(u"xmlns:xsi"), CComVariant(u"http://www.w3.org/2001/XMLSchema-instance")));
    throwIfFailed(root->setAttribute(CComBSTR(u"xsi:type"), CComVariant(className)));

    const auto context = create<IXmlSerializationContext>(CLSID_XmlSerializationContext);
    throwIfFailed(context->put_Flags(xmlSkipNullValues | xmlShareContent | xmlKeepVersion));
    throwIfFailed(object->SaveToElement(root, 0, context));
    // createElement leaves the element outside the tree, so without this step the saved document
    // would lack its root.
    throwIfFailed(document->putref_documentElement(root));
    throwIfFailed(document->save(CComVariant(toUtf16(file.native()))));
}

}  // namespace

int main(int argc, char** argv) try {
    // Any other number of arguments becomes an empty text and leads to the usage message. So does
    // an unknown word with a leading dash, which keeps a mistyped option from being taken for a
    // folder.
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (argument.empty() || (argument.starts_with('-') && argument != "--token")) {
        std::cerr << "Usage: lovsamples FOLDER   writes the samples there, and stores them in the repository\n"
                     "       lovsamples --token  prints a new logon token for the repository\n";
        return 2;
    }
    const Apartment apartment;
    const auto repository = create<IRepositoryAdmin>(CLSID_RepositoryAdmin);
    if (argument == "--token") {
        std::cout << toUtf8(get(repository, &IRepositoryAdmin::IssueToken).view()) << '\n';
        return 0;
    }

    // The path goes into the connections of both lists, where a relative one would depend on the
    // working directory of whoever opens them later.
    const auto folder = std::filesystem::absolute(argument);
    const auto database = folder / "places.db";
    // The folder has to exist already, since nothing here creates it and SQLite cannot open a file
    // in a missing one.
    createPlacesDatabase(database, kIsoCodes);
    for (const auto& source : {places(database), subdivisions(database)}) {
        const CComBSTR name = get(source, &ILOVDataSource::get_Name);
        // The list's name is used twice: "places" becomes places.xml in the folder and is also the
        // key under which the repository stores the list.
        save(source, folder / (toUtf8(name.view()) + ".xml"));
        throwIfFailed(repository->StoreList(name, source));
    }
    return 0;
} catch (const _com_error& error) {
    std::cerr << "lovsamples: " << toUtf8(error.text()) << '\n';
    return 1;
} catch (const std::exception& error) {
    std::cerr << "lovsamples: " << error.what() << '\n';
    return 1;
}
