#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/EventLoop.h"
#include "platform/HttpClient.h"
#include "platform/LifeToken.h"

namespace corvana {

// HttpClient over libcurl's multi interface. No thread waits on the network:
// while transfers are open, a short interval on the event loop drives them
// with non-blocking calls, and every completion is posted to the loop.
//
// A well-behaved client's limits; each one reached is an ordinary failure:
// only http and https (also across redirects), at most 3 redirects, a 5 s
// connect time-out, 15 s for the whole request, a body of at most 64 KiB, and
// a status outside 200-299 is an error.
//
// onError codes: the HTTP status for a status error, otherwise the curl
// error number (0 for a refusal before any transfer, such as a bad scheme).
class CurlHttpClient : public HttpClient {
public:
    struct Limits {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        std::size_t maxBodyBytes = 64 * 1024;
        long maxRedirects = 3;
        TimeMs pumpIntervalMs = 5;  // how often the loop drives open transfers
    };

    explicit CurlHttpClient(EventLoop& loop);
    CurlHttpClient(EventLoop& loop, Limits limits);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId get(const std::string& url, std::function<void(std::string body)> onDone,
                  std::function<void(std::string error, int code)> onError) override;
    void cancel(RequestId id) override;
    int inFlight() const override { return static_cast<int>(requests_.size()); }

    // Drives the open transfers once without waiting and posts the finished
    // ones' results. The loop's interval calls it; a scripted run that waits
    // for work in flight may call it from its busy check as well.
    void pump();

    const Limits& limits() const { return limits_; }

    struct Request;  // one open or finished request (defined in the .cpp)

private:
    void finish(RequestId id, bool ok, std::string text, int code);
    void updatePump();

    EventLoop& loop_;
    Limits limits_;
    void* multi_ = nullptr;  // CURLM*, kept out of the header
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Request>> requests_;
    TimerId pumpTimer_ = 0;
    // Results posted to the loop check this so a client destroyed meanwhile
    // delivers nothing.
    LifeToken life_;
};

}  // namespace corvana
