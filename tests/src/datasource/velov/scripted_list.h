// The fixture for a VELOVDataSource whose servant and repository are both scripted.

#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "hxlov/rowsets.h"
#include "payload/payload.h"
#include "scripted_repository.h"
#include "server_support/fast_clock.h"
#include "server_support/scripted_server.h"
#include "support/log.h"

namespace hxlov::test {

/// The payload of a rowset with a batch for each inner list, and in that a record for each text.
std::string rowset(const std::vector<std::vector<std::string>>& batches);
std::string rowsetWithoutList();

/// A handler that gives the replies in turn, and then the last one for ever.
ScriptedServer::Handler inTurn(std::vector<Reply> replies);

/// A handler that raises the ORB's exception `times` times, and then gives `reply`.
template <class Exception>
ScriptedServer::Handler raising(int times, Reply reply = {}) {
    return [=](const Call&) mutable { return times-- > 0 ? throw Exception() : reply; };
}

/// A data source from the code that is linked into the test.
CComPtr<ILOVDataSource> newList(std::string_view cuid, std::string_view token);

/// The list "places" has the levels Country, described by Code, and City. Its servant needs nothing, and has one
/// rowset with the record "a".
class ScriptedList : public testing::Test {
protected:
    static constexpr char kToken[] = "s3cr3t";

    ScriptedList();
    ~ScriptedList() override;

    /// Puts a new server in the place of the present one, which dies.
    void replaceServer();
    /// The next request gets these rowsets; all but the last announce more.
    void serve(const std::vector<std::string>& rowsets);

    /// GetValues for the first level, into `cursor`.
    HRESULT getValues() { return list->GetValues(nullptr, names({"Country"}), cursor.put()); }

    ServerWorld world;
    FastClock clock{world};
    LogCapture log;
    std::optional<ScriptedServer> server;
    ScriptedRepository repository;
    CComPtr<ILOVDataSource> list;
    CComPtr<IOHXCursor> cursor;
};

/// Sets MaxRowsetRecords for the life of the result.
ScopedRegistryValue limitRecords(std::u16string_view limit);

}  // namespace hxlov::test
