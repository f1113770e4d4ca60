#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>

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
};

// One request as the service sees it: the request line's parts, as sent.
struct HttpRequest {
    std::string remote;  // the peer's address
    std::string method;
    std::string target;  // path and query, still URL-encoded
};

struct HttpResponse {
    int status = 200;
    std::string body;
};

// A small HTTP/1.x server for GET requests without bodies, on one thread
// that waits on every connection at once (poll), so slow or silent clients
// cost a connection slot each and never a worker. Responses carry
// Content-Length; keep-alive is honoured within the limits above.
class TimeServer {
public:
    // Called for every well-formed request; the server adds the headers.
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    TimeServer(ServerLimits limits, Handler handler);
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    // Listens on the address (an IPv4 or IPv6 literal) and port (0: a free
    // one). The port listened on, or nothing with the reason in `error`.
    std::optional<int> listen(const std::string& address, int port, std::string& error);
    // Serves until stop(); returns at once when not listening.
    void run();
    // Ends run() soon; safe to call from a signal handler.
    void stop();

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
    void acceptAll();
    void makeRoom();
    void readFrom(Connection& c);
    void serveBuffered(Connection& c);
    void writeTo(Connection& c);
    void respond(Connection& c, const HttpRequest* request, int status, std::string body,
                 bool keepAlive, bool headOnly);

    ServerLimits limits_;
    Handler handler_;
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::list<Connection> connections_;
};

}  // namespace timeservice
