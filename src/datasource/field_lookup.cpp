/*
 * Resolves names to the fields of a report's database, in two ways. On the first, buildRowsetMeta
 * hands client names to convertIOHXNamesToFields, which matches them to schema nodes; fieldOfNode
 * then takes an alias and a name from each node, and findFieldInTables searches the tables with
 * them. On the second, findFieldInDatabase leaves the searching to the engine's collections and
 * uses the indexes they give. No state is kept between calls. A plain search answers null when it
 * finds nothing, and the functions built on it turn that null into an exception.
 */
#include "datasource/field_lookup.h"

#include "com/activation.h"
#include "com/calls.h"
#include "datasource/schema_walk.h"
#include "diagnostics/log_source.h"
#include "diagnostics/report_error.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"lovhelper"};

// The reported error carries E_FAIL whatever `hr` is, while the exception is thrown for `hr`
// itself.
[[noreturn]] void throwDescribed(HRESULT hr, std::u16string_view text) {
    reportError(E_FAIL, u"lovhelper ", text);
    throwWithErrorInfo(hr);
}

[[noreturn]] void logAndThrow(HRESULT hr, std::u16string_view text) {
    kLog.error(text);
    throwDescribed(hr, text);
}

/// The index that `search` finds for `wanted`. `complaint` begins the text for a search that fails or finds nothing.
LONG requireIndex(std::u16string_view complaint, BSTR wanted, auto search) {
    // Starting below zero makes a search that succeeds without setting an index count as one that
    // found nothing.
    LONG index = -1;
    const HRESULT hr = search(&index);
    if (SUCCEEDED(hr) && index >= 0) return index;

    const auto text = concat(complaint, viewOf(wanted));
    kLog.error(text);
    // A search that failed leaves here with its own code. The line after it is for a search that
    // succeeded without a usable index, which becomes E_UNEXPECTED.
    throwIfFailed(hr);
    throwDescribed(E_UNEXPECTED, text);
}

// An empty name matches nothing, not even an empty `wanted`, so a table without an alias is never
// picked by accident.
bool isNamed(const CComBSTR& name, BSTR wanted) { return !name.empty() && equalsNoCase(name.view(), viewOf(wanted)); }

/// The exact name goes first, since a table may have two columns that differ only in case.
CComPtr<IOHXField> fieldNamed(IOHXTable* table, BSTR wanted) {
    CComPtr<IOHXField> found;
    for (const auto& field : items(get(table, &IOHXTable::get_Fields))) {
        const auto name = get(field, &IOHXField::get_Name);
        if (name.view() == viewOf(wanted)) return field;
        // Remembers the first match that ignores case but keeps looking, as an exact one may
        // follow. With columns "ID" and "Id", wanting "Id" returns the second, and wanting "id"
        // returns the first.
        if (!found && isNamed(name, wanted)) found = field;
    }
    return found;
}

CComPtr<IOHXField> fieldOfNode(IOHXTables* tables, ILOVField* node, bool compareTableAlias) {
    const auto field = get(node, &ILOVField::get_Field);
    if (!field) kLog.fail(E_INVALIDARG, u"\nfindSibling@convertIOHXNamesToFields:\nInvalid argument");

    // A field that is no database field has no alias to offer. Its lookup then ends in
    // E_INVALIDARG, whether findFieldInTables refuses the name as null or finds no table for it.
    const auto databaseField = tryQuery<IOHXDatabaseField>(field);
    const auto alias = databaseField ? get(databaseField, &IOHXDatabaseField::get_TableAlias) : CComBSTR();
    const auto name = get(field, &IOHXField::get_Name);
    auto found = findFieldInTables(tables, alias, name, compareTableAlias);
    if (!found) {
        logAndThrow(E_INVALIDARG, concat(u"\nfindFieldInTables@convertIOHXNamesToFields: Cannnot find field ",
                                         name.view(), u"in Table ", alias.view()));
    }
    return found;
}

}  // namespace

CComPtr<IOHXField> findFieldInTables(IOHXTables* tables, BSTR tableName, BSTR fieldName, bool compareTableAlias) {
    // A table name that is empty but not null passes this test and then matches no table, so the
    // answer is null and not an error.
    if (!tableName || viewOf(fieldName).empty() || !tables) {
        kLog.fail(E_INVALIDARG, u"\nfindFieldInTables:\nInvalid argument");
    }
    for (const auto& table : items(tables)) {
        if (!isNamed(get(table, compareTableAlias ? &IOHXTable::get_Alias : &IOHXTable::get_Name), tableName)) continue;
        // A matching table without the field does not end the search, since a later table may bear
        // the same name.
        if (auto field = fieldNamed(table, fieldName)) return field;
    }
    return {};
}

CComPtr<IOHXField> findFieldInDatabase(IOHXDatabase* database, BSTR formulaForm, BSTR tableAlias) {
    if (viewOf(formulaForm).empty()) throw _com_error(E_INVALIDARG);

    const auto tables = required(get(database, &IOHXDatabase::get_Tables));
    const LONG tableIndex = requireIndex(u"\nFindByAlias@findFieldInDatabase:\nFail to find table ", tableAlias,
                                         [&](LONG* index) { return tables->FindByAlias(tableAlias, index); });

    // The field index found below counts within this one table's fields, so it has to be used on
    // this same collection.
    const auto fields = required(get(get(tables, &IOHXTables::get_Item, tableIndex), &IOHXTable::get_Fields));
    const LONG fieldIndex = requireIndex(
        u"\nFind(bsFormulaForm...)@findFieldInDatabase:\nFail to find Field ", formulaForm,
        [&](LONG* index) { return fields->Find(formulaForm, hxFieldDisplayNameFormula, hnLocaleUserDefault, index); });
    return get(fields, &IOHXFields::get_Item, fieldIndex);
}

CComPtr<IOHXTable> findItemByName(IOHXTables* tables, BSTR name) {
    for (const auto& table : items(tables)) {
        if (sameName(get(table, &IOHXTable::get_Alias), name)) return table;
    }
    return {};
}

void convertIOHXNamesToFields(IOHXTables* tables, IOHXStrings* names, ILOVField* schema, IOHXFields* result,
                              bool compareTableAlias) {
    if (!names || !result) kLog.fail(E_POINTER, u"\nNULL pointer@convertIOHXNamesToFields");
    const auto wanted = items(names);
    if (wanted.empty()) {
        kLog.fail(E_INVALIDARG, u"\npFieldNames->get_Count()@convertIOHXNamesToFields:\nInvalid argument");
    }

    // The first name decides the level: it is looked up below `schema`, and the remaining names
    // are sought among that node's siblings.
    auto node = findChild(schema, wanted.front());
    if (!node) {
        logAndThrow(E_INVALIDARG,
                    concat(u"\nfindChild@convertIOHXNamesToFields:Fail to find child ", wanted.front().view()));
    }
    // The first name comes round again here, so findSibling has to accept the node it starts from.
    // Each search begins at the node found last, which is why the names must follow the schema's
    // order: with siblings A, B, C, the names A, C succeed, while A, C, B fail at B.
    for (const auto& name : wanted) {
        node = findSibling(node, name);
        if (!node) {
            throwDescribed(E_INVALIDARG,
                           concat(u"\nfindSibling@convertIOHXNamesToFields:Fail to find Sibling: ", name.view()));
        }
        // Fields are added as they are found, so a failure at a later name leaves the earlier ones
        // in `result`.
        throwIfFailed(result->Add(fieldOfNode(tables, node, compareTableAlias)));
    }
}

void buildRowsetMeta(IOHXDatabase* database, IOHXStrings* names, ILOVField* schema, IOHXRowsetMetaData* metadata,
                     bool compareTableAlias) {
    if (!database || !names || !metadata) kLog.fail(E_POINTER, u"\nNULL pointer@buildRowsetMeta");

    // The fields gather in a collection of their own, so a name that cannot be resolved throws
    // before `metadata` is touched.
    const auto fields = create<IOHXFields>(CLSID_Fields);
    convertIOHXNamesToFields(get(database, &IOHXDatabase::get_Tables), names, schema, fields, compareTableAlias);
    throwIfFailed(metadata->put_Fields(fields));
}

}  // namespace hxlov
