#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvana {

// One answer of the time service: "<seconds>###<url>###<message>###<button>",
// the block parts optional. Pure: the clock applies what it says.
struct TimeAnswer {
    std::optional<std::int64_t> seconds;  // nothing when the first part is no whole number
    // Each block part cleaned as blocktext says; nothing when the answer lacks it.
    std::optional<std::string> url, message, button;

    static TimeAnswer parse(std::string_view body);
};

}  // namespace corvana
