/*
 * Walks the words once and gives up at the first that does not fit. Each option but --help takes
 * the next word as its value, whatever that looks like.
 */
#include "arguments.h"

std::optional<Arguments> parseArguments(const std::vector<std::string>& words) {
    Arguments arguments;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--help") {
            arguments.help = true;
            return arguments;
        }
        if (!word.starts_with('-')) {
            arguments.fields.push_back(word);
            continue;
        }
        if (++i == words.size()) return std::nullopt;

        const std::string& value = words[i];
        const std::size_t equals = value.find('=');
        // Once either is set, both options are refused, so that exactly one list is named.
        if ((word == "--report" || word == "--cuid") && !arguments.report && !arguments.cuid) {
            (word == "--report" ? arguments.report : arguments.cuid) = value;
        } else if (word == "--choose" && equals != std::string::npos && equals > 0) {
            // Splits at the first equals sign: "City=a=b" chooses "a=b" at the level City, and
            // "City=" chooses an empty value.
            arguments.choices[value.substr(0, equals)].push_back(value.substr(equals + 1));
        } else {
            return std::nullopt;
        }
    }
    if (arguments.fields.empty() || (!arguments.report && !arguments.cuid)) return std::nullopt;
    return arguments;
}
