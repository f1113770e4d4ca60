#include "RequestHead.h"

#include <algorithm>
#include <cctype>

namespace timeservice {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool containsIgnoringCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
        if (equalsIgnoringCase(text.substr(i, word.size()), word)) return true;
    return false;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The characters of a method or a header name.
bool isToken(std::string_view s) {
    constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
    return !s.empty() && std::all_of(s.begin(), s.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               kMarks.find(c) != std::string_view::npos;
    });
}

// A target holds visible characters only; a space or control byte in it
// would make the request line readable two ways.
bool isVisible(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b != 0x7F;
    });
}

// A header value may hold tabs but no other control byte (a bare CR or LF
// would end the header for one reader and not for another).
bool isFieldValue(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == '\t' || (b >= 0x20 && b != 0x7F);
    });
}

RequestHead refused(RequestHead h, int status) {
    h.status = status;
    return h;
}

}  // namespace

RequestHead parseRequestHead(std::string_view head) {
    RequestHead h;
    const std::size_t lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
        return refused(h, 400);
    // Kept as sent even when refused, so the log can show what came.
    h.method = std::string(line.substr(0, sp1));
    h.target = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
    if (!isToken(h.method) || !isVisible(h.target)) return refused(h, 400);
    const std::string_view version = line.substr(sp2 + 1);
    if (version == "HTTP/1.1") {
        h.http11 = true;
    } else if (version != "HTTP/1.0") {
        return refused(h, version.substr(0, 5) == "HTTP/" ? 505 : 400);
    }
    bool close = false, keepAlive = false;
    std::size_t at = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
        std::size_t end = head.find("\r\n", at);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view header = head.substr(at, end - at);
        at = end + 2;
        const std::size_t colon = header.find(':');
        if (colon == std::string_view::npos) return refused(h, 400);
        // A name with blanks (or a folded line that starts with one) is
        // read differently by different servers: refused.
        const std::string_view name = header.substr(0, colon);
        const std::string_view rawValue = header.substr(colon + 1);
        if (!isToken(name) || !isFieldValue(rawValue)) return refused(h, 400);
        const std::string_view value = trim(rawValue);
        // The service reads no bodies: a request that announces one is refused
        // rather than misread as the next request.
        if (equalsIgnoringCase(name, "Transfer-Encoding") ||
            (equalsIgnoringCase(name, "Content-Length") && value != "0"))
            return refused(h, 400);
        if (equalsIgnoringCase(name, "Connection")) {
            close = close || containsIgnoringCase(value, "close");
            keepAlive = keepAlive || containsIgnoringCase(value, "keep-alive");
        }
    }
    h.keepAlive = !close && (h.http11 || keepAlive);
    return h;
}

}  // namespace timeservice
