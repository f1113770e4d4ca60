#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace corvana {

// The number forms of the terminal record and of the texts that feed it (the time
// service's answer, a notification's payload): small parsers and formatters with no
// state of their own.
namespace record {
// Optional leading white space, optional sign, at least one digit; the rest
// is ignored. Values beyond 64 bits saturate.
std::optional<std::int64_t> parseInteger(const std::string& text);
// The same start with a decimal number that may have a fraction and exponent.
std::optional<double> parseReal(const std::string& text);
// The shortest plain decimal form (no exponent) that reads back as the same double.
std::string formatReal(double value);
// Drops a fraction toward zero and clamps to the 32-bit signed range; NaN gives 0.
// Inline: every credit move of a spin goes through it.
inline std::int32_t saturate32(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (value <= low) return std::numeric_limits<std::int32_t>::min();
    if (value >= high) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);  // truncates toward zero
}
// The parts between the separators; the empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator);
}  // namespace record

}  // namespace corvana
