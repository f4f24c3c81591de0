#include "repository/list_objects.h"

#include <algorithm>

#include "com/calls.h"
#include "hxlov/repository.h"
#include "win32/text.h"

namespace hxlov::repository {
namespace {

using Texts = std::vector<std::u16string>;

constexpr LPCWSTR kChildren = u"KP_METADATA_CHILDREN";
constexpr LPCWSTR kDescriptionFields = u"WP_KP_METADATA_LOV_FIELD_DESC";
constexpr LPCWSTR kSorts = u"WP_KP_METADATA_LOV_FIELD_SORTS";

[[noreturn]] void refuse(const auto&... reason) {
    throwError(E_INVALIDARG, concat(u"The list cannot be stored: ", reason...));
}

std::u16string textIn(const CComBSTR& text) { return std::u16string(text.view()); }

std::u16string numbered(std::u16string_view parent, std::size_t number) { return concat(parent, u"/", toText(number)); }

StoredObject newObject(const std::u16string& cuid, LPCWSTR kind, const std::u16string& name) {
    return {cuid, {{u"KP_CUID", cuid}, {kKind, kind}, {kName, name}}};
}

void addTotal(StoredObject& object, std::u16string_view path, std::size_t total) {
    object.properties.push_back({concat(path, u"/KP_TOTAL"), static_cast<LONG>(total)});
}

void addCuids(StoredObject& object, std::u16string_view path, const Texts& cuids) {
    for (std::size_t i = 0; i < cuids.size(); ++i) object.properties.push_back({numbered(path, i + 1), cuids[i]});
    addTotal(object, path, cuids.size());
}

/// The nodes along `link`, from `first` on. That their names must differ also ends a chain that runs in a circle.
std::vector<CComPtr<ILOVField>> chainOf(ILOVField* first, HRESULT (ILOVField::*link)(ILOVField**)) {
    std::vector<CComPtr<ILOVField>> nodes;
    std::vector<CComBSTR> names;
    for (CComPtr<ILOVField> node = first; node; node = get(node, link)) {
        CComBSTR name = get(node, &ILOVField::get_Name);
        if (std::ranges::any_of(names,
                                [&](const CComBSTR& other) { return equalsNoCase(other.view(), name.view()); })) {
            refuse(u"two levels, or two nodes of one level, are named \"", name.view(), u"\"");
        }
        names.push_back(std::move(name));
        nodes.push_back(node);
    }
    return nodes;
}

/// A client names a node after its field, and looks the field up in the table with its alias.
CComPtr<IOHXDatabaseField> checkedFieldOf(ILOVField* node, IOHXTables* tables) {
    const CComBSTR name = get(node, &ILOVField::get_Name);
    auto field = tryQuery<IOHXDatabaseField>(get(node, &ILOVField::get_Field));
    const CComBSTR column = field ? get(field, &IOHXField::get_Name) : CComBSTR();
    if (column.empty()) refuse(u"the node \"", name.view(), u"\" has no database field");
    if (column != name) {
        refuse(u"the node \"", name.view(), u"\" must have the name of its column, \"", column.view(),
               u"\"; a view in the database can rename the column");
    }
    const CComBSTR alias = get(field, &IOHXDatabaseField::get_TableAlias);
    if (alias.empty() || get(tables, &IOHXTables::FindByAlias, alias) < 0) {
        refuse(u"the node \"", name.view(), u"\" is in the table \"", alias.view(), u"\", which the query lacks");
    }
    return field;
}

void addField(std::vector<StoredObject>& objects, const std::u16string& cuid, IOHXDatabaseField* field) {
    const std::u16string name = textIn(get(field, &IOHXField::get_Name));

    StoredObject column = newObject(cuid + u"/column", kColumnKind, name);
    column.properties.push_back({kColumnLength, get(field, &IOHXField::get_Length)});
    column.properties.push_back({kColumnType, LONG{get(field, &IOHXField::get_Type)}});

    StoredObject object = newObject(cuid, kFieldKind, name);
    object.properties.insert(
        object.properties.end(),
        {{u"KP_DESCRIPTION", textIn(get(field, &IOHXField::get_Description))},
         {u"KP_METADATA_PROPERTIES/KP_METADATA_FIELD_HEADINGTEXT", textIn(get(field, &IOHXField::get_HeadingText))},
         {u"KP_METADATA_PROPERTIES/KP_METADATA_TABLEALIAS", textIn(get(field, &IOHXDatabaseField::get_TableAlias))},
         {u"KP_METADATA_PROPERTIES/KP_METADATA_SECURITY_REFCOUNT", 0},
         {u"KP_METADATA_PROPERTIES/KP_METADATA_SUMOPERATION", 0}});
    addCuids(object, kChildren, {column.cuid});

    objects.push_back(std::move(object));
    objects.push_back(std::move(column));
}

StoredObject listObjectOf(const List& list) {
    // A data source takes what follows the last "/" of its definition, and the wire ends a text at a NUL.
    if (list.cuid.empty() || list.cuid.find_first_of(std::u16string_view(u"/\0", 2)) != list.cuid.npos) {
        refuse(u"a CUID must not be empty, nor hold a \"/\" or a NUL");
    }
    if (!list.query) refuse(u"its definition is not a query definition");
    if (!list.schema) refuse(u"it has no schema");

    StoredObject object = newObject(list.cuid, kListKind, list.name);
    object.properties.insert(object.properties.end(),
                             {{u"KP_DESCRIPTION", list.description},
                              {u"KP_METADATA_PROPERTIES/KP_METADATA_VWCONN_ATTRIBUTES", u""},
                              {u"KP_METADATA_PROPERTIES/KP_METADATA_VWCONN_KIND", kServedConnectionKind}});
    return object;
}

}  // namespace

std::vector<StoredObject> objectsOf(const List& list) {
    StoredObject listObject = listObjectOf(list);
    const CComPtr<IOHXTables> tables = get(list.query, &IQueryDefinition::get_Tables);
    for (const auto& table : items(tables)) {
        if (!get(table, &IOHXTable::get_ConnectionInfo)) {
            refuse(u"the table \"", get(table, &IOHXTable::get_Alias).view(), u"\" has no connection");
        }
    }

    std::vector<StoredObject> objects;
    Texts levels;
    for (const auto& level : chainOf(list.schema, &ILOVField::get_Child)) {
        listObject.properties.push_back({numbered(kSorts, levels.size()), LONG{get(level, &ILOVField::get_SortOrder)}});
        levels.push_back(numbered(list.cuid, levels.size() + 1));

        const auto nodes = chainOf(level, &ILOVField::get_Sibling);
        addField(objects, levels.back(), checkedFieldOf(level, tables));
        Texts descriptions;
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            addField(objects, descriptions.emplace_back(numbered(levels.back(), i)), checkedFieldOf(nodes[i], tables));
        }
        addCuids(listObject, concat(numbered(kDescriptionFields, levels.size()), u"/", kChildren), descriptions);
    }
    addTotal(listObject, kSorts, levels.size());
    addTotal(listObject, kDescriptionFields, levels.size());
    addCuids(listObject, kChildren, levels);

    Texts descendants;
    for (const StoredObject& object : objects) descendants.push_back(object.cuid);
    addCuids(listObject, u"KP_METADATA_ALL_DESCENDANTS", descendants);
    objects.push_back(std::move(listObject));
    return objects;
}

}  // namespace hxlov::repository
