/*
 * Builds a SQLite file of countries and their subdivisions from two JSON files.
 * createPlacesDatabase removes an earlier file, creates the tables and calls insertFromJson once
 * for each JSON file, where a single SQL statement takes the JSON apart and fills a table. A step
 * that fails throws and ends the work there.
 */
#include "places_database.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* kTables = R"(
    CREATE TABLE countries (Country TEXT, CountryCode TEXT PRIMARY KEY, Flag TEXT);
    CREATE TABLE subdivisions (Subdivision TEXT, SubdivisionCode TEXT PRIMARY KEY, Type TEXT, CountryCode TEXT);
    CREATE INDEX subdivisions_by_country ON subdivisions (CountryCode, Type, Subdivision);)";

// json_each gives one row for each entry of the array. The key is quoted in the path because of
// its hyphen, and a member that an entry lacks becomes NULL.
constexpr const char* kCountries = R"(
    INSERT INTO countries SELECT value ->> 'name', value ->> 'alpha_2', value ->> 'flag'
    FROM json_each(?, '$."3166-1"'))";

// The first two characters of the code name the country: "AD-02" gives "AD", which matches
// countries.CountryCode.
constexpr const char* kSubdivisions = R"(
    INSERT INTO subdivisions SELECT value ->> 'name', value ->> 'code', value ->> 'type', substr(value ->> 'code', 1, 2)
    FROM json_each(?, '$."3166-2"'))";

void insertFromJson(sqlite3* database, const char* sql, const std::filesystem::path& file) {
    std::ostringstream content;
    // Inserting a stream buffer that yields no characters sets the fail bit, so this catches an
    // empty file as well as one that does not open.
    if (!(content << std::ifstream(file).rdbuf())) throw std::runtime_error("cannot read " + file.native());
    const std::string json = content.str();

    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(statement, sqlite3_finalize);
    // The null destructor tells SQLite not to copy the text, so json must outlive the statement.
    // It does, being declared before the owner.
    if (!statement || sqlite3_bind_text(statement, 1, json.c_str(), -1, nullptr) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_DONE) {
        throw std::runtime_error(file.native() + ": " + sqlite3_errmsg(database));
    }
}

}  // namespace

void createPlacesDatabase(const std::filesystem::path& database, const std::filesystem::path& isoCodesFolder) {
    std::filesystem::remove(database);
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open(database.c_str(), &connection);
    // SQLite usually hands out a connection even when opening fails, and it must be closed all the
    // same. Until then it also supplies the error message.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owner(connection, sqlite3_close);
    if (opened != SQLITE_OK || sqlite3_exec(connection, kTables, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(database.native() + ": " + sqlite3_errmsg(connection));
    }
    insertFromJson(connection, kCountries, isoCodesFolder / "iso_3166-1.json");
    insertFromJson(connection, kSubdivisions, isoCodesFolder / "iso_3166-2.json");
}
