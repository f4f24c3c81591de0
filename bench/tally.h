// What a reader has seen of a list, boiled down so that it can be compared with what the table holds.

#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace hxlov::bench {

/// Every reading is checked for the count, the order, the lengths and the last characters of its values. To look at
/// every character would pad both sides of a ratio, so only a reading that is not timed does.
enum class Check { Quick, EveryCharacter };

class Tally {
public:
    explicit Tally(Check check) : m_check(check) {}

    template <class Character>
    void add(std::basic_string_view<Character> value) {
        ++m_values;
        mix(value.size());
        if (m_check == Check::EveryCharacter) {
            for (const Character character : value) mix(character);
        } else if (!value.empty()) {
            mix(value.back());
        }
    }

    bool operator==(const Tally&) const = default;

private:
    void mix(std::uint64_t number) { m_digest = m_digest * 31 + number; }

    Check m_check;
    std::uint64_t m_values = 0;
    std::uint64_t m_digest = 0;
};

/// Asks for one list anew at each call, and reads it to its end. One thread at a time may call it. Failures are thrown.
using Reader = std::function<Tally(Check)>;

}  // namespace hxlov::bench
