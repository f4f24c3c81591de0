// The command line of lovquery.

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

inline constexpr std::string_view kUsage = R"(Usage: lovquery --report FILE [--choose LEVEL=VALUE]... FIELD...
       lovquery --cuid CUID   [--choose LEVEL=VALUE]... FIELD...
Prints the records of one level of a list of values, one to a line, with tabs between the fields.

  --report FILE         the list is this saved data source
  --cuid CUID           the list is this repository object; HXLOV_TOKEN holds the logon token
  --choose LEVEL=VALUE  a value chosen at an upper level; repeat the level to choose several
  FIELD...              the level's name, then any of its description fields, in the schema's order
  --help                print this text

Missing logons and parameters are asked for on standard error and read from standard input.
In a value, a tab, a line end and a backslash are printed as \t, \n, \r and \\; NULL is printed as nothing.
--choose takes a value as it is, without these escapes; * alone is every value, and NULL cannot be chosen.
Exit status: 0 for success, 1 for a failure, 2 for wrong usage.
)";

/// The values chosen, by level.
using Choices = std::map<std::string, std::vector<std::string>>;

struct Arguments {
    bool help = false;
    std::optional<std::string> report;
    std::optional<std::string> cuid;
    Choices choices;
    std::vector<std::string> fields;
};

/// Nothing for wrong usage. Otherwise either `help` is set, or there are fields and one of `report` and `cuid`.
std::optional<Arguments> parseArguments(const std::vector<std::string>& words);
