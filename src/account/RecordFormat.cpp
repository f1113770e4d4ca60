/*
 * Turns record text into numbers and fields, and reals back into text, keeping no state between
 * calls. Both parsers need a digit right after optional space and sign, and ignore whatever
 * follows the number. An empty field from split therefore parses to nullopt, not to zero.
 */
#include "account/RecordFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace corvana {

namespace record {

std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    // Saturates instead of failing: a long run of digits is still an integer.
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative side reaches one further, because the smallest int64 has magnitude 2^63.
    const std::uint64_t limit = negative ? max + 1 : max;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // Tested before multiplying, so nothing wraps: after 922337203685477580 a positive number
        // still takes a 7, but an 8 saturates. Once at the limit, further digits leave it there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // Magnitude 2^63 has no positive int64 to negate, so the minimum is returned directly.
    if (negative)
        return magnitude == max + 1 ? std::numeric_limits<std::int64_t>::min()
                                    : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseReal(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Looks past the sign without moving i, so from_chars still receives a minus.
    std::size_t digits = i;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    // Only plain decimal numbers: no "inf", "nan" or hexadecimal forms.
    if (digits >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digits])))
        return std::nullopt;
    const char* first = text.data() + i;
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double value = 0;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    (void)end;
    // Unlike parseInteger, an out-of-range number such as "1e999" gives nullopt.
    if (ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string formatReal(double value) {
    // Plain decimal, never an exponent: the longest (the smallest subnormal) takes 327
    // characters, the largest value 309.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, end);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        // Empty parts are kept: "a,,b" gives three parts and a trailing separator adds an empty
        // one, so callers can check the field count.
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace record

}  // namespace corvana
