// Terse ways to define a list, read it and answer its prompts, over the public interfaces alone.
//
//     const auto db = connectionInfo({.driver = "SQLite3", .database = file});
//     const auto definition = queryDefinition({table(db, "country", "c"), table(db, "region", "r")},
//                                             {join("c.code", "r.country")});
//     const auto levels = schema({{{"Country", "c.name"}, {{"Code", "c.code"}}}, {{"Region", "r.name"}}});
//     EXPECT_EQ(valuesOf(list, context({{"Country", {"Spain"}}}), {"Region"}), (Rows{{"Aragon"}, {"Murcia"}}));
//
// Texts are UTF-8, and failures are thrown. Register "hxengine" first, and for the answers "hxprompts".

#pragma once

#include <string>
#include <vector>

#include "hxlov/lov.h"
#include "hxlov/query.h"
#include "hxlov/serialization.h"

namespace hxlov::test {

CComBSTR bstr(std::string_view text);

/// A VARIANT that can be written as a literal: {"Spain", 7, 2.5, true, CComVariant::fromDate(1)}.
struct Value : CComVariant {
    Value(CComVariant value) : CComVariant(std::move(value)) {}
    Value(const char* text) : CComVariant(bstr(text)) {}
    Value(const std::string& text) : CComVariant(bstr(text)) {}
    template <class T>
        requires std::is_arithmetic_v<T>
    Value(T number) : CComVariant(number) {}

    /// In a context: every value.
    static Value any() { return CComVariant(VT_DISPATCH); }
};

CComPtr<IOHXStrings> names(std::initializer_list<std::string_view> texts);
CComPtr<IOHXStrings> names(const std::vector<std::string>& texts);
CComPtr<IOHXValues> values(const std::vector<Value>& list);

// Query definitions

/// What is empty is not set.
struct ConnectionSettings {
    std::string driver{};
    std::string server{};
    std::string database{};
    std::string user{};
    std::string password{};
    LONG kind = 0;
};

CComPtr<IOHXConnectionInfo> connectionInfo(const ConnectionSettings& settings);

/// `column` is "alias.name".
CComPtr<IOHXDatabaseField> databaseField(std::string_view column,
                                         HxFieldValueTypeEnum type = hxFieldValueTypeStringField);

/// Without `current` values it is asked for.
CComPtr<IOHXParameterField> parameter(std::string_view name, std::string_view column = {},
                                      HxFieldValueTypeEnum type = hxFieldValueTypeStringField,
                                      const std::vector<Value>& current = {});

CComPtr<IOHXFields> fields(const std::vector<CComPtr<IOHXField>>& list);

/// The table gets `logon` itself, not a copy.
CComPtr<IOHXTable> table(IOHXConnectionInfo* logon, std::string_view name, std::string_view alias = {},
                         const std::vector<CComPtr<IOHXField>>& parameters = {});

/// With one link between two columns, each "alias.name".
CComPtr<IQueryJoin> join(std::string_view source, std::string_view target, QueryJoinTypeEnum type = queryJoinInner,
                         QueryLinkOperatorEnum comparison = queryLinkEqual);
void addLink(IQueryJoin* to, std::string_view source, std::string_view target,
             QueryLinkOperatorEnum comparison = queryLinkEqual);

CComPtr<IQueryDefinition> queryDefinition(const std::vector<CComPtr<IOHXTable>>& tables,
                                          const std::vector<CComPtr<IQueryJoin>>& joins = {});

// Schemas and contexts

struct SchemaField {
    std::string name;
    std::string column;  ///< "alias.name"
    HxFieldValueTypeEnum type = hxFieldValueTypeStringField;
};

struct Level {
    SchemaField field;
    std::vector<SchemaField> descriptions{};
    LOVDSSortOrderEnum order = LOVDSSortOrderAscending;
};

CComPtr<ILOVField> schema(const std::vector<Level>& levels);

struct Choice {
    std::string level;
    std::vector<Value> chosen;
};

CComPtr<ILOVContext> context(const std::vector<Choice>& choices);

/// A ReportLOVDataSource. Register "hxlov" first.
CComPtr<ILOVDataSource> reportList(IQueryDefinition* definition, ILOVField* root);

/// For one save or one load. `flags` are XmlSerializationFlags.
CComPtr<IXmlSerializationContext> serializationContext(LONG flags = xmlShareContent);

// Reading

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

/// "NULL", "True" and "False", a date as "2004-03-07 09:05:00", anything else as VariantChangeType writes it.
std::string cellText(const VARIANT& value);
Row rowOf(IOHXRecord* record);
/// From MoveFirst to IsEOF.
Rows rowsOf(IOHXCursor* cursor);
/// GetValues, read to the end.
Rows valuesOf(ILOVDataSource* list, ILOVContext* choices, std::initializer_list<std::string_view> fieldNames);

// Prompts

std::vector<std::string> groupNames(IPromptGroups* groups);
/// The first prompt of that name in any group. Throws when there is none.
CComPtr<IPrompt> promptNamed(IPromptGroups* groups, std::string_view name);
/// Replaces the prompt's values by discrete ones.
void answer(IPromptGroups* groups, std::string_view prompt, std::initializer_list<std::string_view> texts);
void answer(IPromptGroups* groups, std::string_view prompt, std::string_view text);
/// Replaces the prompt's values by one range.
void answerRange(IPromptGroups* groups, std::string_view prompt, std::string_view begin, std::string_view end,
                 HxRangeValueBoundTypeEnum lower = hxRangeValueBoundTypeInclusive,
                 HxRangeValueBoundTypeEnum upper = hxRangeValueBoundTypeInclusive);

}  // namespace hxlov::test
