/*
 * Answers GET and HEAD requests over HTTP from a single thread, with non-blocking sockets and one
 * poll loop. Bytes gather in a connection's input buffer until a blank line ends the head; the
 * head is then parsed, the handler called and the response queued, which turns the connection from
 * reading to writing. Once the response is sent, the connection closes or goes back to reading.
 * Code that gives up on a connection just marks it closed; the top of the loop in run() releases
 * the descriptor and the list entry. Call listen() before run(); stop() wakes the loop through a
 * pipe.
 */
#include "TimeServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/TextEscape.h"

namespace timeservice {
namespace {

// The end of the last header line plus the empty line after it. serveBuffered() cuts the head off
// before these four bytes, so parseHead() sees its last line without a line end.
constexpr std::string_view kEndOfHeaders = "\r\n\r\n";

// The handler may choose a status that is not listed; it then goes out with the phrase "Error" and
// its own number.
const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 431:
            return "Request Header Fields Too Large";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for negative values other than EOF,
               // and bytes above 127 are negative where char is signed.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Tries each position in turn, so an entry is found anywhere in a comma-separated header value
// such as "Upgrade, keep-alive".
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

// What the request's head (line and headers, without the blank line) asks.
struct Head {
    // Fields filled before an error was found keep their values. An empty method therefore means
    // that the request line itself could not be split.
    int status = 0;  // 0: well-formed; else the error to answer
    std::string method, target;
    bool http11 = false;
    bool keepAlive = false;
};

// The strings in the result are copies, not views, so the caller may erase the input buffer
// afterwards.
Head parseHead(std::string_view head) {
    Head h;
    const std::size_t lineEnd = head.find("\r\n");
    // With no line end the head is a request line without headers: substr with npos takes it
    // whole.
    const std::string_view line = head.substr(0, lineEnd);
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    // Exactly two spaces are required, with something before the first and between the two. In
    // "GET /x HTTP/1.1" they stand at 3 and 6, so the method is characters 0 to 2, the target is
    // the 6 - 3 - 1 = 2 characters from 4, and the version starts at 7.
    if (sp2 == std::string_view::npos || sp1 == 0 || sp2 == sp1 + 1 ||
        line.find(' ', sp2 + 1) != std::string_view::npos) {
        h.status = 400;
        return h;
    }
    h.method = std::string(line.substr(0, sp1));
    h.target = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
    const std::string_view version = line.substr(sp2 + 1);
    if (version == "HTTP/1.1") {
        h.http11 = true;
    } else if (version != "HTTP/1.0") {
        // Another HTTP version, such as "HTTP/2.0", gets 505; text that does not begin with
        // "HTTP/" gets 400.
        h.status = version.substr(0, 5) == "HTTP/" ? 505 : 400;
        return h;
    }
    bool close = false, keepAlive = false;
    std::size_t at = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
        std::size_t end = head.find("\r\n", at);
        // The last header has no line end of its own. Setting `at` to two past the end of the head
        // then finishes the loop.
        if (end == std::string_view::npos) end = head.size();
        const std::string_view header = head.substr(at, end - at);
        at = end + 2;
        const std::size_t colon = header.find(':');
        // A line without a colon, or with nothing before it, refuses the whole request.
        if (colon == std::string_view::npos || colon == 0) {
            h.status = 400;
            return h;
        }
        const std::string_view name = header.substr(0, colon);
        const std::string_view value = trim(header.substr(colon + 1));
        // The service reads no bodies: a request that announces one is refused
        // rather than misread as the next request.
        if (equalsIgnoringCase(name, "Transfer-Encoding") ||
            (equalsIgnoringCase(name, "Content-Length") && value != "0")) {
            h.status = 400;
            return h;
        }
        if (equalsIgnoringCase(name, "Connection")) {
            // Collected with "or", so several Connection headers add up and their order does not
            // matter.
            close = close || containsIgnoringCase(value, "close");
            keepAlive = keepAlive || containsIgnoringCase(value, "keep-alive");
        }
    }
    // HTTP/1.1 stays open unless told to close, HTTP/1.0 closes unless asked to stay, and "close"
    // wins if both words appear.
    h.keepAlive = !close && (h.http11 || keepAlive);
    return h;
}

bool setNonBlocking(int fd) {
    // The current flags are read first because F_SETFL replaces the whole set; writing O_NONBLOCK
    // alone would clear the others.
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Gives "?" for an address family other than IPv4 and IPv6, or if the conversion fails and leaves
// the buffer as it was.
std::string addressOf(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (peer.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    else if (peer.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text,
                  sizeof text);
    return text;
}

}  // namespace

TimeServer::TimeServer(ServerLimits limits, Handler handler)
    : limits_(limits), handler_(std::move(handler)) {
    // If no pipe can be made, both ends stay -1 and stop() has nothing to write to.
    int fds[2];
    if (pipe(fds) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
        setNonBlocking(wakeRead_);
        // The write end must not block, since stop() may run inside a signal handler: with a full
        // pipe the write fails at once, and the bytes already there are enough to wake run().
        setNonBlocking(wakeWrite_);
    }
}

TimeServer::~TimeServer() {
    for (Connection& c : connections_)
        if (c.fd >= 0) close(c.fd);
    if (listenFd_ >= 0) close(listenFd_);
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
}

std::optional<int> TimeServer::listen(const std::string& address, int port, std::string& error) {
    sockaddr_storage where{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&where);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&where);
    // Tries the text as IPv4, then as IPv6. Host names are not looked up, so "localhost" ends in
    // the error below.
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof *v4;
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof *v6;
    } else {
        error = "not an IP address: " + address;
        return std::nullopt;
    }
    const int fd = socket(where.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    const int on = 1;
    // Lets a restarted server bind its port again while connections of the previous run linger in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, reinterpret_cast<sockaddr*>(&where), length) != 0 || ::listen(fd, 512) != 0 ||
        !setNonBlocking(fd)) {
        // errno is turned into text before close(), which may overwrite it.
        error = std::strerror(errno);
        close(fd);
        return std::nullopt;
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    // Asks the socket for its port because port 0 lets the system choose one; the caller learns
    // the real number this way.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    listenFd_ = fd;
    return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

void TimeServer::stop() {
    const char byte = 1;
    // The byte is not read back, so a stop() that comes before run() still ends it at its first
    // poll. write() is among the calls allowed in a signal handler.
    if (wakeWrite_ >= 0) [[maybe_unused]]
        ssize_t ignored = write(wakeWrite_, &byte, 1);
}

void TimeServer::makeRoom() {
    // The oldest connection that has not finished its request goes first: a
    // flood of slow clients only ever pushes out its own kind.
    auto oldest = connections_.end();
    // `opened` is the time of accepting, so age counts from the connection's start, not from its
    // current request. Idle kept-alive connections are in the Reading phase too and can be picked
    // here.
    for (auto it = connections_.begin(); it != connections_.end(); ++it)
        if (!it->closed && it->phase == Phase::Reading &&
            (oldest == connections_.end() || it->opened < oldest->opened))
            oldest = it;
    // Reached with nothing found when the open connections are all writing; the oldest of those
    // then goes.
    if (oldest == connections_.end())
        for (auto it = connections_.begin(); it != connections_.end(); ++it)
            if (!it->closed && (oldest == connections_.end() || it->opened < oldest->opened))
                oldest = it;
    // Just marks it. run() may still hold pointers to list entries, and it closes the descriptor
    // at the top of its next round.
    if (oldest != connections_.end()) oldest->closed = true;
}

void TimeServer::acceptAll() {
    // Empties the queue of waiting connections in one go; the non-blocking listening socket ends
    // the loop when none is left.
    while (true) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // EAGAIN, or a connection that went away at once
        std::size_t open = 0;
        // Connections marked closed but not yet removed do not count. With 1024 open and a limit
        // of 1024, makeRoom() marks one and the newcomer brings the number back to 1024.
        for (const Connection& c : connections_) open += c.closed ? 0 : 1;
        if (open >= limits_.maxConnections) makeRoom();
        Connection c;
        c.fd = fd;
        c.remote = addressOf(peer);
        c.opened = Clock::now();
        c.deadline = c.opened + limits_.headerDeadline;
        connections_.push_back(std::move(c));
    }
}

void TimeServer::respond(Connection& c, const HttpRequest* request, int status, std::string body,
                         bool keepAlive, bool headOnly) {
    ++c.served;
    // This response is already counted. With a limit of 100, the 100th finds 100 < 100 false and
    // is sent with "Connection: close".
    keepAlive = keepAlive && c.served < limits_.maxRequestsPerConnection;
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    // Gives the body's length even when headOnly leaves the body out, as a HEAD answer describes
    // what GET would have sent.
    out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (!headOnly) out += body;
    // The target as sent: query keys in their order, still URL-encoded.
    if (request && status == 200)
        std::printf("%s %s %s -> %s\n", c.remote.c_str(),
                    corvana::escapeControlCharacters(request->method).c_str(),
                    corvana::escapeControlCharacters(request->target).c_str(),
                    corvana::escapeControlCharacters(body).c_str());
    else if (request)
        std::printf("%s %s %s -> %d\n", c.remote.c_str(),
                    corvana::escapeControlCharacters(request->method).c_str(),
                    corvana::escapeControlCharacters(request->target).c_str(), status);
    else
        std::printf("%s (malformed request) -> %d\n", c.remote.c_str(), status);
    // Without the flush, log lines would sit in the buffer when stdout is a file or a pipe.
    std::fflush(stdout);
    c.out += out;
    c.closeAfterWrite = !keepAlive;
    c.phase = Phase::Writing;
    // Covers the whole response: partial sends do not extend it.
    c.deadline = Clock::now() + limits_.writeDeadline;
}

void TimeServer::serveBuffered(Connection& c) {
    // Holds back a pipelined request while an earlier response is still being sent, so answers
    // leave in the order of the requests.
    if (c.phase != Phase::Reading) return;
    const std::size_t end = c.in.find(kEndOfHeaders);
    if (end == std::string::npos) {
        // An unfinished head of exactly maxHeaderBytes may still go on; one byte more is answered
        // with 431, and the connection closes after that.
        if (c.in.size() > limits_.maxHeaderBytes) respond(c, nullptr, 431, "", false, false);
        return;
    }
    const Head head = parseHead(std::string_view(c.in).substr(0, end));
    // Removes this request before it is answered. What remains is the start of the next one, if
    // the client has sent it already.
    c.in.erase(0, end + kEndOfHeaders.size());
    HttpRequest request{c.remote, head.method, head.target};
    // A request whose first line was split is logged with its method and target even if a later
    // part was bad. Errors close the connection, since the bytes after a bad head cannot be relied
    // on to start a new request.
    if (head.status != 0)
        return respond(c, head.method.empty() ? nullptr : &request, head.status, "", false, false);
    const bool headOnly = head.method == "HEAD";
    if (head.method != "GET" && !headOnly) return respond(c, &request, 405, "", false, false);
    const HttpResponse answer = handler_(request);
    respond(c, &request, answer.status, answer.body, head.keepAlive, headOnly);
}

void TimeServer::readFrom(Connection& c) {
    char buffer[4096];
    // Stops once a request has been answered, leaving further bytes in the kernel's buffer. A
    // client that sends without reading is thus slowed down and does not grow `in` without end.
    while (!c.closed && c.phase == Phase::Reading) {
        const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            c.closed = true;
            return;
        }
        // Nothing more to read for now, or a signal came in between; poll reports the socket again
        // when there is data.
        if (n < 0) return;
        // The header deadline runs from the first byte of a kept-alive
        // connection's next request.
        if (c.in.empty() && c.served > 0) c.deadline = Clock::now() + limits_.headerDeadline;
        c.in.append(buffer, static_cast<std::size_t>(n));
        serveBuffered(c);
    }
}

void TimeServer::writeTo(Connection& c) {
    while (!c.out.empty()) {
        // MSG_NOSIGNAL turns a write to a connection the peer has closed into an error; by default
        // it raises SIGPIPE, which would end the process.
        const ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.closed = true;
            return;
        }
        // send() may take just a part; the rest stays for the next try.
        c.out.erase(0, static_cast<std::size_t>(n));
    }
    if (c.closeAfterWrite) {
        c.closed = true;
        return;
    }
    c.phase = Phase::Reading;
    c.deadline = Clock::now() + limits_.idleKeepAlive;
    // This can queue a new response and turn the phase back to Writing, but it does not send it:
    // run() does that, in the same round or after the next poll.
    serveBuffered(c);  // a pipelined request may already be here
}

void TimeServer::run() {
    if (listenFd_ < 0) return;
    std::vector<pollfd> fds;
    std::vector<Connection*> owners;
    while (true) {
        const Clock::time_point now = Clock::now();
        for (Connection& c : connections_)
            if (!c.closed && c.deadline <= now) c.closed = true;
        // The one place where descriptors close while the server runs. No pointers in `owners` are
        // in use at this point, as the list is rebuilt right after.
        connections_.remove_if([](Connection& c) {
            if (c.closed && c.fd >= 0) close(c.fd);
            return c.closed;
        });

        fds.clear();
        owners.clear();
        // The order is fixed: the wake pipe at 0, the listening socket at 1, and the connection of
        // owners[i] at i + 2.
        fds.push_back({wakeRead_, POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        // Caps the wait at a minute when no deadline comes sooner.
        Clock::time_point next = now + std::chrono::seconds(60);
        for (Connection& c : connections_) {
            fds.push_back(
                {c.fd, static_cast<short>(c.phase == Phase::Writing ? POLLOUT : POLLIN), 0});
            owners.push_back(&c);
            next = std::min(next, c.deadline);
        }
        // The cast cuts off fractions, so 0.4 ms would become 0 and the loop would spin until the
        // deadline had passed. The added millisecond makes poll wake after it.
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
        const int ready =
            poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0)));
        if (ready < 0 && errno != EINTR) return;
        // A timeout or a signal goes back to the top, where overdue connections are dropped.
        if (ready <= 0) continue;
        if (fds[0].revents) return;  // stop()
        for (std::size_t i = 0; i < owners.size(); ++i) {
            Connection& c = *owners[i];
            const short events = fds[i + 2].revents;
            if (events == 0 || c.closed) continue;
            if (c.phase == Phase::Writing)
                writeTo(c);
            else if (events & (POLLIN | POLLHUP | POLLERR))
                readFrom(c);
            // Tries a fresh response at once instead of waiting for another poll. If three
            // requests arrive together, the first is answered and sent in this round, the second
            // is queued by writeTo() and sent in the next, and the third follows it in that same
            // round.
            if (!c.closed && c.phase == Phase::Writing) writeTo(c);
        }
        // Runs after the connections have been served, so makeRoom() judges them by their current
        // phase.
        if (fds[1].revents & POLLIN) acceptAll();
    }
}

}  // namespace timeservice
