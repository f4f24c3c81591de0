// What the database itself costs: a plain ODBC loop, which uses no code of the project.

#pragma once

#include <string>

#include "tally.h"

namespace hxlov::bench {

/// Opens a connection now. Each call runs `sql` on it, and fetches its two text columns into bound buffers.
Reader plainOdbcReader(std::string connectionString, std::string sql);

}  // namespace hxlov::bench
