// The rows of one request, group path after group path, cut into rowsets that are ready to be sent.
//
// One thread at a time reads it; any thread may call `abandon`.

#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "hxlov/report.h"

namespace hxlov::servant {

struct Request {
    std::vector<CComPtr<IOHXGroupPath>> paths;
    CComPtr<IOHXRowsetMetaData> columns;
    /// For all paths together; 0 is no limit.
    LONG maxRecords = 0;
};

struct Rowset {
    /// An IOHXRecordBatches.
    std::string payload;
    bool more = false;
};

class RowsetStream {
public:
    /// Opens the first path, so that what the query lacks is thrown here.
    RowsetStream(CComPtr<IRowsetController> controller, Request request);

    /// Not to be called again after the last rowset, or after it has thrown.
    Rowset read();

    /// Makes a read that is under way throw rather than open another path.
    void abandon() noexcept { m_abandoned = true; }

private:
    bool hasPathToOpen() const;
    void openNextPath();

    CComPtr<IRowsetController> m_controller;
    Request m_request;
    std::size_t m_pathsOpened = 0;
    std::int64_t m_recordsRead = 0;
    CComPtr<IRowsetReader> m_reader;  ///< Null between two paths.
    std::atomic<bool> m_abandoned = false;
};

}  // namespace hxlov::servant
