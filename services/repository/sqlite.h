// A thin layer over SQLite. One thread at a time uses a connection and its statements.
//
// A failure is thrown as E_FAIL, with the file's name and SQLite's message.

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "win32/types.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hxlov::repository {

class Connection {
public:
    /// Never creates the file. Closing the connection rolls back what was not committed.
    explicit Connection(const std::string& nativePath);

    /// Runs statements that take no arguments.
    void execute(const char* sql) const;

private:
    friend class Statement;

    void check(int status) const;

    std::string m_path;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
};

class Statement {
public:
    Statement(const Connection& connection, const char* sql);

    /// Runs the statement anew, up to its first row; false when there is none. An argument is a
    /// number, a UTF-16 text, or a string of bytes.
    bool run(const auto&... arguments) {
        reset();
        [[maybe_unused]] int position = 0;
        (bind(++position, arguments), ...);
        return next();
    }
    bool next();

    /// The columns of the current row, counted from 0.
    bool isNumber(int column) const;
    LONG number(int column) const;
    std::string bytes(int column) const;
    std::u16string text(int column) const;

private:
    void reset();
    void bind(int position, LONG number);
    void bind(int position, std::u16string_view text);
    void bind(int position, std::string_view bytes);

    const Connection& m_connection;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_handle;
};

}  // namespace hxlov::repository
