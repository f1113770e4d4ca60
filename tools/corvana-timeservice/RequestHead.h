#pragma once

#include <string>
#include <string_view>

namespace timeservice {

// What a request's head (its line and headers, without the blank line that
// ends them) asks for.
struct RequestHead {
    int status = 0;      // 0: well-formed; else the error status to answer
    std::string method;  // as sent, also when refused (empty: no request line to read)
    std::string target;  // path and query, as sent
    bool http11 = false;
    bool keepAlive = false;
};

// Reads a head as received from a client. Anything that cannot be read one
// way only (stray spaces or control bytes, a header without a name, a body
// announced to a service that reads none) is an error, never a guess.
RequestHead parseRequestHead(std::string_view head);

}  // namespace timeservice
