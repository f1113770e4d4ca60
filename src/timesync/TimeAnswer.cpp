/*
 * Splits one service answer at each "###" and hands the parts by position to the record and
 * block-text helpers, leaving absent parts unset.
 */
#include "timesync/TimeAnswer.h"

#include <vector>

#include "account/BlockText.h"
#include "account/RecordFormat.h"

namespace corvana {

namespace {

std::vector<std::string_view> splitParts(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest after the last separator counts even when empty, so "5###" gives "5" and "", and an
    // empty body still gives the one part that parse() reads unchecked.
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

TimeAnswer TimeAnswer::parse(std::string_view body) {
    const std::vector<std::string_view> parts = splitParts(body, "###");
    TimeAnswer answer;
    answer.seconds = record::parseInteger(std::string(parts[0]));
    if (parts.size() > 1) answer.url = blocktext::cleanUrl(parts[1]);
    if (parts.size() > 2) answer.message = blocktext::cleanMessage(parts[2]);
    if (parts.size() > 3) answer.button = blocktext::cleanButton(parts[3]);
    return answer;
}

}  // namespace corvana
