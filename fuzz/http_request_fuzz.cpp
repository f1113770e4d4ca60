// The time service's request parser on any bytes: a request it accepts has
// a request line that reads one way only, and nothing it accepts announces
// a body the service would not read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "corvana-timeservice/RequestHead.h"

using namespace corvana;

namespace {

// Looks from the first CRLF on, so the request line itself is never compared. A name runs to the
// colon, or over the whole line when there is none, and a blank before the colon makes it a
// different name.
bool hasHeaderNamed(std::string_view head, std::string_view wanted) {
    for (std::size_t at = head.find("\r\n"); at != std::string_view::npos;
         at = head.find("\r\n", at + 2)) {
        // On the last line the inner find gives npos; the length is then huge and substr cuts it
        // to what is left.
        const std::string_view line = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
        const std::string_view name = line.substr(0, line.find(':'));
        if (name.size() != wanted.size()) continue;
        bool same = true;
        // Setting bit 0x20 folds ASCII letter case: 'T' (0x54) becomes 't' (0x74), while '-'
        // (0x2D) already has the bit.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = (name[i] | 0x20) == (wanted[i] | 0x20);
        if (same) return true;
    }
    return false;
}

// Bytes from 0x80 up pass; without the cast, a signed char would make them negative and refuse
// them.
bool printable(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return !s.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The server hands over what comes before the blank line.
    const std::string_view head = bytes.substr(0, bytes.find("\r\n\r\n"));
    const timeservice::RequestHead h = timeservice::parseRequestHead(head);

    fuzz::require(h.status == 0 || h.status == 400 || h.status == 505,
                  "a head is accepted or refused as malformed or of another version");
    fuzz::require(h.status == 0 || !h.keepAlive, "a refused request never keeps the connection");
    if (h.status != 0) return 0;

    fuzz::require(printable(h.method) && printable(h.target),
                  "an accepted method and target are visible characters only");
    // Neither part can hold a space by now, so the rebuilt line splits one way only; a doubled
    // space in the head would fail the comparison.
    const std::string line = h.method + " " + h.target + (h.http11 ? " HTTP/1.1" : " HTTP/1.0");
    fuzz::require(head.substr(0, head.find("\r\n")) == line,
                  "an accepted request line is its method, target and version exactly");
    fuzz::require(!hasHeaderNamed(head, "transfer-encoding"),
                  "a request that announces a chunked body is refused");
    // In "GET / HTTP/1.1" plus CRLF the CR is at 14 and the first line feed must be at 15.
    fuzz::require(
        head.find('\n') == std::string_view::npos || head.find('\n') == head.find("\r\n") + 1,
        "no bare line feed ends an accepted request line");

    const timeservice::RequestHead again = timeservice::parseRequestHead(head);
    fuzz::require(again.method == h.method && again.target == h.target &&
                      again.keepAlive == h.keepAlive && again.http11 == h.http11,
                  "a head reads the same every time");
    return 0;
}
