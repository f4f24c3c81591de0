#include "servant/stored_list.h"

#include <algorithm>
#include <set>

#include "com/activation.h"
#include "com/calls.h"
#include "hxlov/repository.h"
#include "win32/text.h"

namespace hxlov::servant {
namespace {

CComPtr<IOHXDatabaseField> fieldOf(ILOVField* node) {
    return query<IOHXDatabaseField>(get(node, &ILOVField::get_Field));
}

std::u16string nameOf(IOHXField* field) { return std::u16string(get(field, &IOHXField::get_Name).view()); }

Level levelOf(ILOVField* node) {
    Level level{fieldOf(node), {}, get(node, &ILOVField::get_SortOrder) == LOVDSSortOrderDescending};
    for (auto next = get(node, &ILOVField::get_Sibling); next; next = get(next, &ILOVField::get_Sibling)) {
        level.descriptions.push_back(fieldOf(next));
    }
    return level;
}

CComPtr<IOHXTable> describeTable(const CComBSTR& alias, const std::vector<Level>& levels) {
    auto table = create<IOHXTable>(CLSID_Table);
    throwIfFailed(table->put_Name(alias));
    throwIfFailed(table->put_Alias(alias));

    const auto columns = get(table, &IOHXTable::get_Fields);
    const auto offer = [&](IOHXDatabaseField* field) {
        if (equalsNoCase(get(field, &IOHXDatabaseField::get_TableAlias).view(), alias.view())) {
            throwIfFailed(columns->Add(field));
        }
    };
    for (const Level& level : levels) {
        offer(level.field);
        std::ranges::for_each(level.descriptions, offer);
    }
    return table;
}

}  // namespace

StoredList loadList(std::u16string_view token, std::u16string_view cuid) {
    const auto session = get(create<ISSessionMgr>(CLSID_SessionMgr), &ISSessionMgr::LogonWithToken, CComBSTR(token));
    const auto service = get(session, &ISEnterpriseSession::GetService, CComBSTR(u""), CComBSTR(u"Vaultum"));
    CComPtr<IQueryDefinition> definition;
    CComPtr<ILOVField> schema;
    throwIfFailed(query<ISListDefinitions>(service)->GetList(CComBSTR(cuid), definition.put(), schema.put()));

    StoredList list{items(get(definition, &IQueryDefinition::get_Tables)),
                    items(get(definition, &IQueryDefinition::get_TableJoin)),
                    {}};
    for (auto node = schema; node; node = get(node, &ILOVField::get_Child)) list.levels.push_back(levelOf(node));
    return list;
}

CComPtr<IOHXDatabase> databaseOf(const StoredList& list) {
    auto database = create<IOHXDatabase>(CLSID_Database);
    const auto tables = get(database, &IOHXDatabase::get_Tables);
    for (const auto& table : list.tables) {
        throwIfFailed(tables->Add(describeTable(get(table, &IOHXTable::get_Alias), list.levels)));
    }
    return database;
}

std::vector<CComPtr<IOHXParameterField>> openParametersOf(const StoredList& list) {
    std::vector<CComPtr<IOHXParameterField>> all;
    for (const auto& table : list.tables) {
        for (const auto& field : items(get(table, &IOHXTable::get_Parameters))) {
            all.push_back(query<IOHXParameterField>(field));
        }
    }

    // Parameters of one name are one: the first describes it, and values in any of them settle it.
    std::vector<CComPtr<IOHXParameterField>> open;
    std::set<std::u16string> dealtWith;
    for (const auto& parameter : all) {
        const auto values = get(parameter, &IOHXParameterField::get_CurrentValues);
        if (values && get(values, &IOHXValues::get_Count) > 0) dealtWith.insert(nameOf(parameter));
    }
    for (const auto& parameter : all) {
        if (dealtWith.insert(nameOf(parameter)).second) open.push_back(parameter);
    }
    return open;
}

}  // namespace hxlov::servant
