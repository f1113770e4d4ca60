#include "account/Terminal.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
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
    const std::uint64_t limit = negative ? max + 1 : max;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (negative)
        return magnitude == max + 1 ? std::numeric_limits<std::int64_t>::min()
                                    : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseReal(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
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
    if (ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string formatReal(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, end);
}

std::int32_t saturate32(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (value <= low) return std::numeric_limits<std::int32_t>::min();
    if (value >= high) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);  // truncates toward zero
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
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace record

namespace {

std::string withoutHash(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '#') clean.push_back(c);
    return clean;
}

}  // namespace

Terminal::Terminal(std::optional<std::string> stored, std::function<void(const std::string&)> save)
    : kalimboProperties([this] { onSave(); }),
      sorvettaProperties([this] { onSave(); }),
      quillonProperties([this] { onSave(); }),
      tirvaneProperties([this] { onSave(); }),
      vesperinProperties([this] { onSave(); }),
      cardsBonusProperties(
          [&] {
              const auto fields = record::split(stored.value_or(""), '#');
              return fields.size() > 2 ? fields[2] : std::string();
          }(),
          [this] { onSave(); }),
      save_(std::move(save)) {
    const auto fields = record::split(stored.value_or(""), '#');
    if (auto c = record::parseInteger(fields[0]))
        credits_ = record::saturate32(static_cast<double>(*c));
    if (fields.size() > 1)
        if (auto m = record::parseReal(fields[1])) maxWin = *m;
    if (fields.size() > 5)
        if (auto a = record::parseInteger(fields[5]); a && *a > -1)
            allinCounter = *a > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                : static_cast<int>(*a);
    if (fields.size() > 6) blockingURL = fields[6];
    if (fields.size() > 7) blockingMessage = fields[7];
    if (fields.size() > 8) blockingButton = fields[8];
}

void Terminal::setCredits(double value) {
    const std::int32_t next = record::saturate32(value);
    if (next == credits_) return;
    credits_ = next;
    onSave();
}

void Terminal::setBlocking(const std::string& url, const std::string& message,
                           const std::string& button) {
    blockingURL = withoutHash(url);
    blockingMessage = withoutHash(message);
    blockingButton = withoutHash(button);
}

std::string Terminal::record() const {
    double c = credits_;
    double m = maxWin;
    const GameRecord* games[] = {&kalimboProperties, &sorvettaProperties, &quillonProperties,
                                 &tirvaneProperties, &vesperinProperties};
    for (const GameRecord* game : games) {
        if (!game->isUnpaid()) continue;
        const double amount = static_cast<double>(game->paid()) * denomination;
        c += amount;
        m -= amount;
    }
    std::string text;
    text.reserve(64 + blockingURL.size() + blockingMessage.size() + blockingButton.size());
    text += std::to_string(record::saturate32(c));
    text += '#';
    text += record::formatReal(m);
    text += '#';
    text += cardsBonusProperties.toString();
    text += "#1#1#";
    text += std::to_string(allinCounter);
    // The block fields may have been assigned directly; keep "#" out here too.
    text += '#';
    text += withoutHash(blockingURL);
    text += '#';
    text += withoutHash(blockingMessage);
    text += '#';
    text += withoutHash(blockingButton);
    return text;
}

void Terminal::onSave() {
    if (save_) save_(record());
}

}  // namespace corvana
