/*
 * Builds list definitions out of plain C++ values, reads results back as text and fills in
 * prompts, through COM interfaces. A test makes tables and joins into a query definition, makes
 * levels into a schema, and hands both to reportList. valuesOf then runs the list for a context of
 * choices and goes through rowsOf, rowOf and cellText to plain strings. The answer functions look
 * a prompt up by name and give it a new collection of values. Failed calls end in exceptions, so
 * tests need not check each step.
 */
#include "lists/lists.h"

#include <cstdio>
#include <stdexcept>

#include "com/activation.h"
#include "com/calls.h"
#include "com/dates.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

// "c.name" gives "c". Without a dot, find gives npos and the whole text is the alias.
std::string_view aliasOf(std::string_view column) { return column.substr(0, column.find('.')); }

CComPtr<ILOVField> schemaNode(const SchemaField& field) {
    auto node = create<ILOVField>(CLSID_LOVField);
    throwIfFailed(node->put_Name(bstr(field.name)));
    throwIfFailed(node->put_Field(databaseField(field.column, field.type)));
    return node;
}

// The callers fill the collection after put_Values has handed it over, which needs the prompt to
// keep this very object.
CComPtr<IValues> newAnswers(IPromptGroups* groups, std::string_view prompt) {
    auto answers = create<IValues>(CLSID_PromptValues);
    throwIfFailed(promptNamed(groups, prompt)->put_Values(answers));
    return answers;
}

}  // namespace

CComBSTR bstr(std::string_view text) { return CComBSTR(toUtf16(text)); }

CComPtr<IOHXStrings> names(std::initializer_list<std::string_view> texts) {
    // Naming the vector type picks the other overload, which does the work.
    return names(std::vector<std::string>(texts.begin(), texts.end()));
}

CComPtr<IOHXStrings> names(const std::vector<std::string>& texts) {
    auto result = create<IOHXStrings>(CLSID_Strings);
    // Order and duplicates go to Add as they stand in the list.
    for (const std::string& text : texts) throwIfFailed(result->Add(bstr(text)));
    return result;
}

CComPtr<IOHXValues> values(const std::vector<Value>& list) {
    auto result = create<IOHXValues>(CLSID_EngineValues);
    for (const Value& value : list) throwIfFailed(result->Add(value));
    return result;
}

CComPtr<IOHXConnectionInfo> connectionInfo(const ConnectionSettings& settings) {
    auto result = create<IOHXConnectionInfo>(CLSID_ConnectionInfo);
    const auto attributes = get(result, &IOHXConnectionInfo::get_Attributes);
    // An empty text leaves the attribute as the new object has it, unlike Database::describe,
    // which sets empty texts too. The kind decides under which keys the server and the database
    // are stored.
    const auto set = [&](LPCWSTR key, const std::string& text) {
        if (!text.empty()) throwIfFailed(attributes->put_StringValue(CComBSTR(key), bstr(text)));
    };
    set(connection::kDriver, settings.driver);
    set(connection::serverKey(settings.kind), settings.server);
    set(connection::databaseKey(settings.kind), settings.database);
    throwIfFailed(result->put_Kind(settings.kind));
    if (!settings.user.empty()) throwIfFailed(result->put_UserName(bstr(settings.user)));
    if (!settings.password.empty()) throwIfFailed(result->put_Password(bstr(settings.password)));
    return result;
}

CComPtr<IOHXDatabaseField> databaseField(std::string_view column, HxFieldValueTypeEnum type) {
    auto result = create<IOHXDatabaseField>(CLSID_DatabaseField);
    throwIfFailed(result->put_TableAlias(bstr(aliasOf(column))));
    // For "c.name" the alias has 1 character, so the name starts at 2. Only the first dot splits:
    // "a.b.c" gives "a" and "b.c". Without a dot the start lies past the end, and substr throws
    // std::out_of_range.
    throwIfFailed(result->put_Name(bstr(column.substr(aliasOf(column).size() + 1))));
    throwIfFailed(result->put_Type(type));
    return result;
}

CComPtr<IOHXParameterField> parameter(std::string_view name, std::string_view column, HxFieldValueTypeEnum type,
                                      const std::vector<Value>& current) {
    auto result = create<IOHXParameterField>(CLSID_ParameterField);
    throwIfFailed(result->put_Name(bstr(name)));
    throwIfFailed(result->put_ColumnName(bstr(column)));
    throwIfFailed(result->put_Type(type));
    // Without `current` values the field still gets a collection, an empty one.
    throwIfFailed(result->put_CurrentValues(values(current)));
    return result;
}

CComPtr<IOHXFields> fields(const std::vector<CComPtr<IOHXField>>& list) {
    auto result = create<IOHXFields>(CLSID_Fields);
    for (const auto& field : list) throwIfFailed(result->Add(field));
    return result;
}

CComPtr<IOHXTable> table(IOHXConnectionInfo* logon, std::string_view name, std::string_view alias,
                         const std::vector<CComPtr<IOHXField>>& parameters) {
    auto result = create<IOHXTable>(CLSID_Table);
    throwIfFailed(result->put_ConnectionInfo(logon));
    throwIfFailed(result->put_Name(bstr(name)));
    throwIfFailed(result->put_Alias(bstr(alias)));
    // Set for each table, with an empty collection when there are no parameters.
    throwIfFailed(result->put_Parameters(fields(parameters)));
    return result;
}

CComPtr<IQueryJoin> join(std::string_view source, std::string_view target, QueryJoinTypeEnum type,
                         QueryLinkOperatorEnum comparison) {
    auto result = create<IQueryJoin>(CLSID_QueryJoin);
    // The join's two tables come from the columns: "c.code" and "r.country" join c to r.
    throwIfFailed(result->put_SourceTableAlias(bstr(aliasOf(source))));
    throwIfFailed(result->put_TargetTableAlias(bstr(aliasOf(target))));
    throwIfFailed(result->put_JoinType(type));
    addLink(result, source, target, comparison);
    return result;
}

// Call it again on the same join for a key of several columns. The aliases are not compared with
// those of the join, so the caller must name the same two tables in the same order.
void addLink(IQueryJoin* to, std::string_view source, std::string_view target, QueryLinkOperatorEnum comparison) {
    const auto link = create<IQueryLink>(CLSID_QueryLink);
    // Both fields get the default string type, whatever the columns hold.
    throwIfFailed(link->put_SourceField(databaseField(source)));
    throwIfFailed(link->put_TargetField(databaseField(target)));
    throwIfFailed(link->put_LinkOperator(comparison));
    throwIfFailed(get(to, &IQueryJoin::get_Links)->Add(link));
}

CComPtr<IQueryDefinition> queryDefinition(const std::vector<CComPtr<IOHXTable>>& tables,
                                          const std::vector<CComPtr<IQueryJoin>>& joins) {
    auto result = create<IQueryDefinition>(CLSID_QueryDefinition);
    for (const auto& each : tables) throwIfFailed(get(result, &IQueryDefinition::get_Tables)->Add(each));
    for (const auto& each : joins) throwIfFailed(get(result, &IQueryDefinition::get_TableJoin)->Add(each));
    return result;
}

CComPtr<ILOVField> schema(const std::vector<Level>& levels) {
    CComPtr<ILOVField> root;
    // Goes from the last level to the first, because a node needs its child to be ready. For
    // Country and Region, the first pass makes Region with a null child, and the second makes
    // Country with Region below it. Without levels the root stays null.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        const auto node = schemaNode(level->field);
        throwIfFailed(node->put_SortOrder(level->order));
        throwIfFailed(node->put_Child(root));
        // The descriptions form a chain from the level's own node: Country, then Code, then the
        // next. Only that first node gets the sort order and the child, and `root` keeps pointing
        // to it while `last` moves on.
        CComPtr<ILOVField> last = root = node;
        for (const SchemaField& description : level->descriptions) {
            const auto sibling = schemaNode(description);
            throwIfFailed(last->put_Sibling(sibling));
            last = sibling;
        }
    }
    return root;
}

CComPtr<ILOVContext> context(const std::vector<Choice>& choices) {
    auto result = create<ILOVContext>(CLSID_LOVContext);
    // The nodes are added in the order of the choices, and a level named twice gets two nodes.
    for (const Choice& choice : choices) {
        const auto node = create<ILOVNode>(CLSID_LOVNode);
        throwIfFailed(node->put_Name(bstr(choice.level)));
        throwIfFailed(node->put_Values(values(choice.chosen)));
        throwIfFailed(result->AddNode(node));
    }
    return result;
}

CComPtr<ILOVDataSource> reportList(IQueryDefinition* definition, ILOVField* root) {
    auto list = create<ILOVDataSource>(CLSID_ReportLOVDataSource);
    // put_Definition takes a VARIANT, so the interface pointer is wrapped in one.
    throwIfFailed(list->put_Definition(CComVariant(definition)));
    throwIfFailed(list->put_Schema(root));
    return list;
}

CComPtr<IXmlSerializationContext> serializationContext(LONG flags) {
    auto result = create<IXmlSerializationContext>(CLSID_XmlSerializationContext);
    throwIfFailed(result->put_Flags(flags));
    return result;
}

std::string cellText(const VARIANT& value) {
    // NULL comes first because it has no conversion to a string. Booleans and dates are written by
    // hand so that their text does not hang on conversion flags or the locale.
    if (value.vt == VT_NULL) return "NULL";
    if (value.vt == VT_BOOL) return value.boolVal ? "True" : "False";
    // A date of 1.5 gives "1899-12-31 12:00:00". A date that VariantTimeToSystemTime refuses falls
    // through to the general conversion below.
    if (SYSTEMTIME t{}; value.vt == VT_DATE && VariantTimeToSystemTime(value.date, &t)) {
        // Six numbers of at most five digits and five separators make 35 characters, so the buffer
        // holds any SYSTEMTIME.
        char text[40];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                      t.wSecond);
        return text;
    }
    // The converted variant lives to the end of the statement, so its string is still there while
    // toUtf8 copies it.
    return toUtf8(viewOf(changeType(value, VT_BSTR).bstrVal));
}

Row rowOf(IOHXRecord* record) {
    Row row;
    for (const CComVariant& value : items(record)) row.push_back(cellText(value));
    return row;
}

Rows rowsOf(IOHXCursor* cursor) {
    Rows rows;
    // Rewinding first means that a cursor which has been read before is read from its start again.
    throwIfFailed(required(cursor)->MoveFirst());
    // IsEOF is asked before each read, so an empty cursor gives no rows and no record is fetched
    // past the end.
    for (; !get(cursor, &IOHXCursor::get_IsEOF); get(cursor, &IOHXCursor::MoveNext)) {
        rows.push_back(rowOf(get(cursor, &IOHXCursor::get_CurrentRecord)));
    }
    return rows;
}

Rows valuesOf(ILOVDataSource* list, ILOVContext* choices, std::initializer_list<std::string_view> fieldNames) {
    return rowsOf(get(list, &ILOVDataSource::GetValues, choices, names(fieldNames)));
}

std::vector<std::string> groupNames(IPromptGroups* groups) {
    std::vector<std::string> result;
    for (const auto& group : items(groups)) result.push_back(toUtf8(get(group, &IPromptGroup::get_Name).view()));
    return result;
}

CComPtr<IPrompt> promptNamed(IPromptGroups* groups, std::string_view name) {
    for (const auto& group : items(groups)) {
        // A null result means that this group lacks the prompt, and the search goes on. A failed
        // call throws instead of passing for "not found".
        if (auto found = get(get(group, &IPromptGroup::get_prompts), &IPrompts::FindByName, bstr(name))) return found;
    }
    throw std::runtime_error("no prompt is named " + std::string(name));
}

void answer(IPromptGroups* groups, std::string_view prompt, std::initializer_list<std::string_view> texts) {
    // The new collection is in place before the loop, so an empty list of texts takes away the
    // earlier answers.
    const auto answers = newAnswers(groups, prompt);
    for (const std::string_view text : texts) {
        const auto value = create<IDiscreteValue>(CLSID_PromptDiscreteValue);
        // The value goes in as text whatever the prompt's type, so a number is written as "7".
        throwIfFailed(value->put_Value(bstr(text)));
        throwIfFailed(answers->Add(value));
    }
}

// For a braced argument the initializer_list overload is preferred, so this does not call itself.
void answer(IPromptGroups* groups, std::string_view prompt, std::string_view text) { answer(groups, prompt, {text}); }

void answerRange(IPromptGroups* groups, std::string_view prompt, std::string_view begin, std::string_view end,
                 HxRangeValueBoundTypeEnum lower, HxRangeValueBoundTypeEnum upper) {
    const auto range = create<IRangeValue>(CLSID_PromptRangeValue);
    throwIfFailed(range->put_Begin(bstr(begin)));
    throwIfFailed(range->put_End(bstr(end)));
    throwIfFailed(range->put_LowerBoundType(lower));
    throwIfFailed(range->put_UpperBoundType(upper));
    // The earlier answers are replaced only here, when the range is complete, so a bound that is
    // refused leaves them as they were.
    throwIfFailed(newAnswers(groups, prompt)->Add(range));
}

}  // namespace hxlov::test
