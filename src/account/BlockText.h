#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvana {

// What a text of the remote block may hold, wherever it comes from: the time
// service's answer or the stored terminal record. Both pass through here, so
// a text the service could never have delivered cannot come back from storage
// either (a megabyte message would stall every launch in text layout).
namespace blocktext {

// Longest texts kept, in characters.
constexpr std::size_t kMaxUrlChars = 2048;
constexpr std::size_t kMaxMessageChars = 1000;
constexpr std::size_t kMaxButtonChars = 64;

enum class LineBreaks { Drop, Keep };
enum class Hash { Drop, Keep };

// Well-formed UTF-8 only (stray bytes, overlong forms and surrogates are
// dropped), no control characters (CR and LF stay with LineBreaks::Keep), no
// "#" with Hash::Drop, cut to at most maxChars characters, never inside one.
// Reads no further into `raw` than the cut needs.
std::string clean(std::string_view raw, std::size_t maxChars, LineBreaks lineBreaks,
                  Hash hash = Hash::Drop);

// What an overlong link becomes: still a block, but a button that opens
// nothing (any cut of the link would be another link).
constexpr std::string_view kInertUrl = "about:blank";

// The three block texts as the account keeps them: "#" separates the fields
// of the stored record, so none of them holds one. A link loses its fragment
// (from its first "#"), and a link longer than kMaxUrlChars is kInertUrl.
std::string cleanUrl(std::string_view raw);
std::string cleanMessage(std::string_view raw);
std::string cleanButton(std::string_view raw);

}  // namespace blocktext

}  // namespace corvana
