/*
 * Runs a PostgreSQL server for the life of one object. The constructor creates a cluster in a
 * temporary folder, starts the server on a free port and then runs the given SQL. m_server is 0
 * while there is no child process, and starting and stopping both go by it. m_port outlives a
 * stop, so a later start comes back at the same address. Each call of run logs on anew, so session
 * settings and temporary tables do not pass from one call to the next.
 */
#include "databases/postgres_database.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "com/calls.h"
#include "support/world.h"
#include "win32/descriptor.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kDatabase = "postgres";
constexpr uid_t kNobody = 65534;
constexpr int kStartAttempts = 20;
constexpr int kImmediateShutdown = SIGQUIT;

// Reads errno, so it must directly follow the call it judges.
void check(bool succeeded, const char* what) {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), what);
}

int freePort() {
    const Descriptor probe(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    // The port in `address` is still 0, which makes bind pick a free one, and getsockname writes
    // it back. The probe closes on return, which leaves the port open to others again.
    check(bind(probe.get(), generic, size) == 0 && getsockname(probe.get(), generic, &size) == 0, "a free port");
    return ntohs(address.sin_port);
}

/// Starts one of PostgreSQL's programs in `folder`, with its output in the file "log" there.
pid_t spawn(const fs::path& folder, std::vector<std::string> arguments) {
    // execve does not search PATH, so the program needs its full path.
    arguments[0] = fs::path(HXLOV_POSTGRES_DIR) / arguments[0];
    // Built before the fork, because in a process with several threads the child should not
    // allocate memory. The pointers lead into `arguments`, which must not change from here on.
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    // With an empty environment, the caller's locale and PG variables do not reach the programs.
    char* noEnvironment[] = {nullptr};

    const pid_t child = fork();
    check(child >= 0, "fork");
    if (child > 0) return child;

    // PostgreSQL refuses to run as root.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(1);
    // Must come after the change of user, since Linux clears the parent-death signal when the
    // credentials change. It does survive execve.
    if (prctl(PR_SET_PDEATHSIG, kImmediateShutdown) != 0 || chdir(folder.c_str()) != 0) _exit(1);
    // The path is relative to the folder just entered. Appending keeps the output of initdb and of
    // each server start in one file.
    const int log = open("log", O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    // Closes `log` as well, which the two copies outlive, and keeps the test's own files and
    // sockets out of the server.
    closefrom(STDERR_FILENO + 1);
    execve(pointers[0], pointers.data(), noEnvironment);
    // Reached only when execve fails. _exit skips the exit handlers and stream buffers that the
    // child copied from the test.
    _exit(1);
}

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& sql) {
    try {
        createCluster();
        // Another process may take the port before the server does.
        for (int attempt = 1; attempt < kStartAttempts && !m_server; ++attempt) {
            m_port = freePort();
            tryToStart();
        }
        // Does nothing if the loop got a server. After 19 failed attempts this is the twentieth,
        // on the last port, and its failure throws the log.
        start();
        run(sql);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the process and folder
        // must go here.
        remove();
        throw;
    }
}

PostgresDatabase::~PostgresDatabase() { remove(); }

void PostgresDatabase::createCluster() {
    // Not in the home, which only this process's user can enter.
    std::string folder = fs::temp_directory_path() / "hxlov-postgres-XXXXXX";
    check(mkdtemp(folder.data()), "a folder for PostgreSQL");
    // Set only once the folder exists. Before that, remove has an empty path and deletes nothing.
    m_folder = folder;
    writeFile(m_folder / "password", toUtf8(kPassword));
    // mkdtemp gives access to the owner alone, and spawn changes to this user before it enters the
    // folder.
    if (geteuid() == 0) {
        for (const fs::path& path : {m_folder, m_folder / "password"}) {
            check(chown(path.c_str(), kNobody, kNobody) == 0, "chown");
        }
    }

    // The C locale sorts by bytes, which in UTF-8 is code point order.
    const pid_t initdb =
        spawn(m_folder, {"initdb", "--pgdata=data", "--username=" + toUtf8(kUser), "--pwfile=password",
                         "--auth=scram-sha-256", "--encoding=UTF8", "--locale=C", "--no-sync", "--wal-segsize=1"});
    int status = 0;
    // A status other than 0 covers both an error exit and death by a signal.
    if (waitpid(initdb, &status, 0) != initdb || status != 0) throw std::runtime_error(readFile(m_folder / "log"));
}

bool PostgresDatabase::tryToStart() {
    // Without a socket folder the server listens on the loopback address alone. -F leaves out
    // fsync, as the data need not survive a system crash.
    m_server = spawn(m_folder, {"postgres", "-D", "data", "-h", kHost, "-p", std::to_string(m_port), "-F",
                                "--unix_socket_directories=", "--shared_buffers=16MB", "--autovacuum=off", "--jit=off",
                                "--dynamic_shared_memory_type=mmap", "--timezone=UTC"});
    // The server's own word, since whatever answers on the port may be another test's.
    while (readFile(m_folder / "data/postmaster.pid").find("\nready") == std::string::npos) {
        // waitpid gives 0 while the child runs. Any other result means that it is gone, and
        // m_server must be cleared so that stop does not signal a process ID that may be in use
        // again.
        if (waitpid(m_server, nullptr, WNOHANG) != 0) {
            m_server = 0;
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

void PostgresDatabase::start() {
    if (!m_server && !tryToStart()) throw std::runtime_error(readFile(m_folder / "log"));
}

void PostgresDatabase::stop() noexcept {
    if (!m_server) return;
    kill(m_server, kImmediateShutdown);
    // Waits until the server has ended, so that its port is free and its files can be deleted. The
    // exchange makes a second stop do nothing.
    waitpid(std::exchange(m_server, 0), nullptr, 0);
}

std::string PostgresDatabase::log() const { return readFile(m_folder / "log"); }

void PostgresDatabase::remove() noexcept {
    stop();
    // Runs in the destructor and while another exception is handled, so a failed deletion is
    // dropped.
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

TextRows PostgresDatabase::run(const std::string& sql) const {
    // The password goes as an argument of its own, so its quotes and braces need no escaping.
    // PQfinish is due even when the logon fails.
    const std::unique_ptr<PGconn, decltype(&PQfinish)> session(
        PQsetdbLogin(kHost, std::to_string(m_port).c_str(), nullptr, nullptr, kDatabase, toUtf8(kUser).c_str(),
                     toUtf8(kPassword).c_str()),
        PQfinish);
    if (PQstatus(session.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(session.get()));
    // PQexec gives the result of the last statement only. Several statements without their own
    // BEGIN form one transaction, so an error undoes the earlier ones too.
    const std::unique_ptr<PGresult, decltype(&PQclear)> owner(PQexec(session.get(), sql.c_str()), PQclear);
    const PGresult* const result = owner.get();
    // A null result also counts as PGRES_FATAL_ERROR, while empty SQL does not, so the
    // constructor's default passes.
    if (PQresultStatus(result) == PGRES_FATAL_ERROR) throw std::runtime_error(PQerrorMessage(session.get()));

    TextRows rows(PQntuples(result));
    for (int row = 0; row < PQntuples(result); ++row) {
        for (int column = 0; column < PQnfields(result); ++column) {
            rows[row].emplace_back(PQgetisnull(result, row, column) ? "NULL" : PQgetvalue(result, row, column));
        }
    }
    return rows;
}

CComPtr<IOHXConnectionInfo> PostgresDatabase::connection() const {
    auto info = describe("PostgreSQL Unicode", kHost, kDatabase);
    // Set apart from the rest because the port is a number and describe sets texts only.
    throwIfFailed(get(info, &IOHXConnectionInfo::get_Attributes)->put_LongValue(CComBSTR(connection::kPort), m_port));
    throwIfFailed(info->put_UserName(CComBSTR(kUser)));
    throwIfFailed(info->put_Password(CComBSTR(kPassword)));
    return info;
}

}  // namespace hxlov::test
