// The sample database: ISO 3166, from Debian's iso-codes.
//
//     countries(Country, CountryCode, Flag)
//     subdivisions(Subdivision, SubdivisionCode, Type, CountryCode)

#pragma once

#include <filesystem>

/// Replaces the SQLite file `database`. Throws std::runtime_error.
void createPlacesDatabase(const std::filesystem::path& database, const std::filesystem::path& isoCodesFolder);
