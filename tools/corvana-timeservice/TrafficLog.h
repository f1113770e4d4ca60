#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>

namespace timeservice {

// One answer the service sent, as the log sees it.
struct AnsweredRequest {
    std::string_view remote;  // the peer's address
    std::string_view method;  // empty for a request too malformed to name one
    std::string_view target;
    int status = 0;
    std::string_view body;
};

enum class RequestLogging {
    Summary,      // a line of totals per interval: what a fleet's journal can keep
    EveryRequest  // a line per request, for watching a few terminals
};

// What the service writes to standard output about its traffic: each
// request's line, or per interval the requests, errors (answers of 400 and
// above) and distinct clients. An interval without traffic writes nothing.
class TrafficLog {
public:
    using Clock = std::chrono::steady_clock;

    TrafficLog(RequestLogging mode, std::chrono::seconds interval, std::FILE* out = stdout);

    void answered(const AnsweredRequest& answer);
    // The service ran out of descriptors and stopped accepting for a moment.
    void acceptPaused();
    // When the next summary is due.
    Clock::time_point nextSummary() const { return periodStart_ + interval_; }
    // Writes the summary once it is due, or at once (at the end of the service).
    enum class When { IfDue, Now };
    void summarize(When when);

private:
    // Distinct addresses counted per interval; past this the line says "more than".
    static constexpr std::size_t kMaxCountedClients = 100000;

    RequestLogging mode_;
    std::chrono::seconds interval_;
    std::FILE* out_;
    Clock::time_point periodStart_;
    long long requests_ = 0;
    long long errors_ = 0;
    long long pauses_ = 0;
    std::unordered_set<std::string> clients_;
};

}  // namespace timeservice
