#include "servant/process_tuning.h"

#include <malloc.h>
#include <sqlite3.h>

namespace hxlov::servant {

void tuneProcess() noexcept {
    // The ODBC driver for SQLite shares this library, and allocates for every value. To count those allocations
    // SQLite would take one lock for the whole process, and the sessions would queue up at it.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // A connection has one thread at a time, and needs no lock of its own.
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);

    // Otherwise the buffers of each rowset go back to the system, and those of the next are faulted in page by page.
    constexpr int kKeptBytes = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, kKeptBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
}

}  // namespace hxlov::servant
