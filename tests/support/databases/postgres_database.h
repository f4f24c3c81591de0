// A PostgreSQL server of the test's own, on a free loopback port, with password logon.
//
// It ends, and its files go, with the object. It also ends with the thread that started it, so that a test which
// crashes leaves no server behind. Under root it runs as "nobody".

#pragma once

#include <sys/types.h>

#include <filesystem>

#include "databases/database.h"

namespace hxlov::test {

class PostgresDatabase final : public Database {
public:
    static constexpr LPCWSTR kUser = u"lister";
    /// It holds what a connection string would trip over.
    static constexpr LPCWSTR kPassword = u"s3cr;et}={ '%41+\u00e9";

    explicit PostgresDatabase(const std::string& sql = {});
    ~PostgresDatabase() override;

    TextRows run(const std::string& sql) const override;
    CComPtr<IOHXConnectionInfo> connection() const override;

    /// Ends the server at once, dropping its connections.
    void stop() noexcept;
    /// Starts it again, with its data and on its port.
    void start();

    /// What the server has written to its log so far.
    std::string log() const;

private:
    void createCluster();
    bool tryToStart();
    void remove() noexcept;

    std::filesystem::path m_folder;
    int m_port = 0;
    pid_t m_server = 0;
};

}  // namespace hxlov::test
