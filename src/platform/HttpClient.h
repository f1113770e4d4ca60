#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace corvana {

using RequestId = std::uint64_t;

// GET of a text resource. Exactly one of the two handlers runs, on the event
// loop, never from inside get() itself.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual RequestId get(const std::string& url, std::function<void(std::string body)> onDone,
                          std::function<void(std::string error, int code)> onError) = 0;
    virtual void cancel(RequestId id) = 0;
    // Requests started and not yet completed (scripted runs wait for them).
    virtual int inFlight() const = 0;
};

}  // namespace corvana
