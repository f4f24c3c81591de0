// An SQLite file in the test's home.

#pragma once

#include <filesystem>

#include "databases/database.h"

namespace hxlov::test {

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(const std::string& sql = {});

    TextRows run(const std::string& sql) const override;
    CComPtr<IOHXConnectionInfo> connection() const override;

    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

}  // namespace hxlov::test
