#include "scripted_list.h"

#include "datasource/velov_data_source.h"

namespace hxlov::test {

std::string rowset(const std::vector<std::vector<std::string>>& batches) {
    const auto batchList = create<IOHXRecordBatchList>(CLSID_RecordBatchList);
    for (const auto& texts : batches) {
        const auto batch = create<IOHXRecordBatch>(CLSID_RecordBatch);
        for (const std::string& text : texts) {
            const auto record = create<IOHXRecord>(CLSID_Record);
            throwIfFailed(record->Add(Value(text)));
            throwIfFailed(batch->AddRecord(record));
        }
        throwIfFailed(batchList->Add(batch));
    }
    const auto holder = create<IOHXRecordBatches>(CLSID_RecordBatches);
    throwIfFailed(holder->put_RecordBatches(batchList));
    return toPayload(holder);
}

std::string rowsetWithoutList() { return toPayload(create<IUnknown>(CLSID_RecordBatches)); }

ScriptedServer::Handler inTurn(std::vector<Reply> replies) {
    return [replies = std::move(replies), next = std::size_t{0}](const Call&) mutable {
        return replies[std::min(next++, replies.size() - 1)];
    };
}

CComPtr<ILOVDataSource> newList(std::string_view cuid, std::string_view token) {
    auto list = make<CVELOVDataSource>();
    throwIfFailed(list->put_Definition(CComVariant(bstr(cuid))));
    if (!token.empty()) throwIfFailed(list->put_EnterpriseToken(bstr(token)));
    return list;
}

ScopedRegistryValue limitRecords(std::u16string_view limit) {
    return {HKEY_CURRENT_USER, concat(kProductKey, u"\\DatabaseOptions\\LOV"), kMaxRowsetRecords, limit};
}

ScriptedList::ScriptedList() {
    registerComponents({"hxengine", "hxprompts"});
    repository.addList("places", {{"Country", {"Code"}}, {"City"}});
    list = newList("places", kToken);
    replaceServer();
}

ScriptedList::~ScriptedList() {
    cursor = nullptr;
    list = nullptr;
    shutDownServantConnection();
    EXPECT_THAT(log.text(), testing::Not(testing::HasSubstr(kToken)));
}

void ScriptedList::replaceServer() {
    const auto places = table(nullptr, "places", "t");
    throwIfFailed(
        places->put_Fields(fields({databaseField("t.Country"), databaseField("t.Code"), databaseField("t.City")})));
    const auto database = create<IOHXDatabase>(CLSID_Database);
    throwIfFailed(get(database, &IOHXDatabase::get_Tables)->Add(places));

    server.emplace(world.iorFile());
    server->on("getDbSchema", {.payload = toPayload(database)});
    server->on("getConnectionInfosForMissingInfo", {.payload = toPayload(create<IUnknown>(CLSID_ConnectionInfos))});
    server->on("getParamsForMissingInfo", {.payload = toPayload(fields({}))});
    serve({rowset({{"a"}})});
}

void ScriptedList::serve(const std::vector<std::string>& rowsets) {
    std::vector<Reply> replies;
    replies.reserve(rowsets.size());
    for (const std::string& payload : rowsets) replies.push_back({.payload = payload, .more = true});
    replies.back().more = false;
    server->on("getNextRowset", inTurn(replies));
}

}  // namespace hxlov::test
