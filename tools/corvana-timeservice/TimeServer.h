#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TrafficLog.h"

namespace timeservice {

// How long and how much a client may take. A client that breaks a limit is
// disconnected; no client can hold the service up for the others.
struct ServerLimits {
    // From the first byte of a request (or the connection) to its blank line.
    std::chrono::milliseconds headerDeadline{5000};
    // A kept-alive connection waiting for its next request.
    std::chrono::milliseconds idleKeepAlive{5000};
    // A response the client does not read.
    std::chrono::milliseconds writeDeadline{5000};
    std::size_t maxHeaderBytes = 8192;
    // Open connections; when full, the oldest one still reading makes room.
    std::size_t maxConnections = 1024;
    int maxRequestsPerConnection = 100;
    // When the process runs out of descriptors, how long the listening
    // sockets rest before the next accept.
    std::chrono::milliseconds acceptPause{25};
};

// Descriptors the service holds besides its connections: standard streams,
// the listening sockets, the wake-up pipe, and a margin for the C library.
constexpr std::size_t kReservedDescriptors = 16;

// One request as the service sees it: the request line's parts, as sent.
struct HttpRequest {
    std::string remote;  // the peer's address
    std::string method;
    std::string target;  // path and query, still URL-encoded
};

struct HttpResponse {
    int status = 200;
    std::string body;
    // Headers beyond those every answer carries (Date, Content-Type,
    // Content-Length, Connection).
    std::vector<std::pair<std::string, std::string>> headers;
};

// An address the service listens on, as a URL shows it.
struct Endpoint {
    std::string host;  // an IPv4 literal, or an IPv6 literal in brackets
    int port = 0;
};

// A small HTTP/1.1 server for GET and HEAD requests without bodies, on one
// thread that waits on every connection at once (poll), so slow or silent
// clients cost a connection slot each and never a worker. Every answer
// carries Date and Content-Length; keep-alive is honoured within the limits
// above. When descriptors run out, the listening sockets rest a moment and
// the oldest connection still reading is dropped, so the loop never spins.
class TimeServer {
public:
    // Called for every well-formed GET or HEAD; the server adds the headers.
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    TimeServer(ServerLimits limits, TrafficLog& log);
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    void onRequest(Handler handler) { handler_ = std::move(handler); }

    // Fits the connection cap to the descriptors the process may open,
    // raising its own soft limit towards the hard one when that helps. The
    // cap served with; below the asked one, `note` says why.
    std::size_t fitConnectionCap(std::string& note);

    // Listens on every address of `host` (a name such as localhost, or an
    // IPv4 or IPv6 literal) at `port` (0: a free one, the same for all).
    // The addresses listened on, or nothing with the reason in `error`.
    std::optional<std::vector<Endpoint>> listen(const std::string& host, int port,
                                                std::string& error);
    // Serves until stop(); returns at once when not listening.
    void run();
    // Ends run() soon; safe to call from a signal handler.
    void stop();

    // False for a moment after the process ran out of descriptors: new
    // clients are then kept waiting.
    bool acceptingConnections() const;

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Reading, Writing };
    struct Connection {
        int fd = -1;
        std::string remote;
        Phase phase = Phase::Reading;
        std::string in;   // bytes received and not yet served
        std::string out;  // response bytes not yet sent
        Clock::time_point opened;
        Clock::time_point deadline;
        int served = 0;
        bool closeAfterWrite = false;
        bool closed = false;
    };
    void acceptAll(int listenFd);
    void outOfDescriptors();
    bool makeRoom();
    void readFrom(Connection& c);
    void serveBuffered(Connection& c);
    void writeTo(Connection& c);
    void respond(Connection& c, const HttpRequest* request, int status, const HttpResponse& answer,
                 bool keepAlive, bool headOnly);
    const std::string& dateHeader();

    ServerLimits limits_;
    TrafficLog& log_;
    Handler handler_;
    std::vector<int> listenFds_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::list<Connection> connections_;
    Clock::time_point acceptPausedUntil_{};
    Clock::time_point lastOutOfDescriptors_{};
    bool everOutOfDescriptors_ = false;
    long long dateSecond_ = -1;
    std::string date_;
};

}  // namespace timeservice
