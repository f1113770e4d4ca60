/*
 * Answers HTTP requests with short plain texts from a single poll() loop over non-blocking
 * sockets. listen() has to open the sockets before run() is called; stop() ends the loop by
 * writing to a pipe that it polls. Each connection alternates between two phases: input gathers
 * until a head is complete, the handler's answer is queued, and once that is sent the connection
 * reads again or closes. Connections are marked closed while a turn is handling them and leave the
 * list only at the start of the next turn, so pointers to them stay valid in between.
 */
#include "TimeServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "RequestHead.h"

namespace timeservice {
namespace {

// The line end of the last header followed by the empty line; the parser gets the head without
// these four bytes.
constexpr std::string_view kEndOfHeaders = "\r\n\r\n";

// A handler may answer with a status that is not listed; the default still gives the status line a
// phrase.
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
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

// An IMF-fixdate, the form HTTP/1.1 dates take: "Sun, 06 Nov 1994 08:49:37 GMT".
std::string httpDate(std::time_t seconds) {
    // HTTP dates use English names whatever the locale, which strftime() would follow.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    // gmtime_r() fails when the year does not fit its field; a fixed valid date keeps the header
    // well-formed.
    if (!gmtime_r(&seconds, &t)) return "Thu, 01 Jan 1970 00:00:00 GMT";
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0: 94 and 10 give "Nov 1994". The usual result has
    // 29 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[t.tm_wday % 7],
                  t.tm_mday, kMonths[t.tm_mon % 12], t.tm_year + 1900, t.tm_hour, t.tm_min,
                  t.tm_sec);
    return text;
}

// The buffer has the size of the longest IPv6 text, which also covers IPv4. Any other family gives
// "?".
std::string addressOf(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (peer.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    else if (peer.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text,
                  sizeof text);
    return text;
}

// The brackets keep the colons of an IPv6 address apart from a port written after it, as in
// [::1]:80.
std::string hostOf(const sockaddr_storage& address) {
    const std::string text = addressOf(address);
    return address.ss_family == AF_INET6 ? "[" + text + "]" : text;
}

// Ports are stored in network byte order. Whatever is not IPv6 is read as IPv4, so the address
// must be of one of these two families.
int portOf(const sockaddr_storage& address) {
    return address.ss_family == AF_INET6
               ? ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port)
               : ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

}  // namespace

// The pipe is how stop() reaches a loop that sleeps in poll(). Being non-blocking, it cannot hold
// up stop() even when it is full.
TimeServer::TimeServer(ServerLimits limits, TrafficLog& log) : limits_(limits), log_(log) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
}

// A connection pushed out by makeRoom() has fd -1 and is skipped: its old number may belong to
// another descriptor by now.
TimeServer::~TimeServer() {
    for (Connection& c : connections_)
        if (c.fd >= 0) close(c.fd);
    for (int fd : listenFds_) close(fd);
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
}

// Makes the connection cap fit the process's descriptor limit, first by raising the soft limit,
// then by lowering the cap. If 32 descriptors were reserved, a cap of 1000 would want 1032; a hard
// limit of 512 would then leave 480 connections. The note is written only when the cap is lowered.
std::size_t TimeServer::fitConnectionCap(std::string& note) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return limits_.maxConnections;
    const rlim_t wanted = limits_.maxConnections + kReservedDescriptors;
    if (limit.rlim_cur < wanted) {
        rlimit raised = limit;
        // A process may raise its soft limit only as far as the hard one without special rights.
        raised.rlim_cur =
            limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    if (limit.rlim_cur >= wanted) return limits_.maxConnections;
    // The comparison comes before the subtraction because the values are unsigned and would wrap
    // below zero. At least one connection is always allowed.
    const std::size_t fits =
        limit.rlim_cur > kReservedDescriptors + 1 ? limit.rlim_cur - kReservedDescriptors : 1;
    note = "the descriptor limit (" + std::to_string(limit.rlim_cur) + ") allows " +
           std::to_string(fits) + " connections at once, not " +
           std::to_string(limits_.maxConnections);
    limits_.maxConnections = fits;
    return fits;
}

// Opens one socket for each address the host resolves to. An address that fails is passed over,
// and the call fails only when none is left. The endpoints carry the ports really bound, so a
// caller that asks for port 0 learns which one it got.
std::optional<std::vector<Endpoint>> TimeServer::listen(const std::string& host, int port,
                                                        std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (status != 0) {
        error = gai_strerror(status);
        return std::nullopt;
    }
    std::vector<Endpoint> endpoints;
    std::vector<sockaddr_storage> bound;
    std::string lastError;
    const bool several = found && found->ai_next;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        sockaddr_storage where{};
        // Works on a copy, so the port can be changed without touching the list from
        // getaddrinfo().
        std::memcpy(&where, a->ai_addr, std::min<std::size_t>(a->ai_addrlen, sizeof where));
        // A name's addresses all share the port the first one was given.
        if (!endpoints.empty()) {
            // This matters for port 0: if the first socket was given 40123, the others must bind
            // 40123 too instead of each getting a port of its own.
            const auto shared = htons(static_cast<std::uint16_t>(endpoints.front().port));
            if (where.ss_family == AF_INET6)
                reinterpret_cast<sockaddr_in6&>(where).sin6_port = shared;
            else
                reinterpret_cast<sockaddr_in&>(where).sin_port = shared;
        }
        const int fd = socket(a->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            lastError = std::strerror(errno);
            continue;
        }
        const int on = 1;
        // Has to be set before bind(); it lets a restarted server bind while old connections on
        // the port are still in TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // With the IPv4 addresses of the name beside it, an IPv6 socket
        // takes IPv6 only; a lone "::" keeps serving both.
        if (several && a->ai_family == AF_INET6)
            setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
        if (bind(fd, reinterpret_cast<sockaddr*>(&where), a->ai_addrlen) != 0 ||
            ::listen(fd, 512) != 0) {
            // The error text is built before close(), which could change errno.
            lastError = hostOf(where) + ": " + std::strerror(errno);
            close(fd);
            continue;
        }
        sockaddr_storage actual{};
        socklen_t length = sizeof actual;
        // Asks the kernel for the address in use, since a requested port of 0 is replaced during
        // bind().
        getsockname(fd, reinterpret_cast<sockaddr*>(&actual), &length);
        listenFds_.push_back(fd);
        endpoints.push_back({hostOf(actual), portOf(actual)});
    }
    freeaddrinfo(found);
    if (endpoints.empty()) {
        error = lastError.empty() ? "no address to listen on" : lastError;
        return std::nullopt;
    }
    return endpoints;
}

// The byte makes the read end ready and run() never takes it out, so a stop() that comes before
// run() still ends it at its first poll. The result can be ignored: if the pipe is full, there is
// already something in it to wake the loop.
void TimeServer::stop() {
    const char byte = 1;
    if (wakeWrite_ >= 0) [[maybe_unused]]
        ssize_t ignored = write(wakeWrite_, &byte, 1);
}

// False for one second after descriptors last ran out. The flag is needed because the stored time
// means nothing until that has happened once.
bool TimeServer::acceptingConnections() const {
    return !everOutOfDescriptors_ ||
           Clock::now() >= lastOutOfDescriptors_ + std::chrono::seconds(1);
}

// Gives one descriptor back, or returns false when no open connection is left. The entry itself
// stays in the list until run() removes it.
bool TimeServer::makeRoom() {
    // The oldest connection that has not finished its request goes first: a
    // flood of slow clients only ever pushes out its own kind.
    auto oldest = connections_.end();
    for (auto it = connections_.begin(); it != connections_.end(); ++it)
        if (!it->closed && it->phase == Phase::Reading &&
            (oldest == connections_.end() || it->opened < oldest->opened))
            oldest = it;
    // Only when no open connection is still reading does the choice fall on the oldest of those
    // being answered.
    if (oldest == connections_.end())
        for (auto it = connections_.begin(); it != connections_.end(); ++it)
            if (!it->closed && (oldest == connections_.end() || it->opened < oldest->opened))
                oldest = it;
    if (oldest == connections_.end()) return false;
    // Closed at once: a burst of accepts must not hold the descriptors of
    // the connections it pushed out until the next turn of the loop.
    close(oldest->fd);
    // The kernel may hand this number to the next client at once; -1 keeps run() and the
    // destructor from closing that client's socket.
    oldest->fd = -1;
    oldest->closed = true;
    return true;
}

void TimeServer::outOfDescriptors() {
    // The pending connection stays queued, so the listening socket stays
    // ready and polling it again at once would spin. It rests a moment
    // instead, and the oldest connections still reading give their
    // descriptors back.
    const Clock::time_point now = Clock::now();
    // run() leaves the listening sockets out of its poll until this time; the next field serves
    // acceptingConnections().
    acceptPausedUntil_ = now + limits_.acceptPause;
    lastOutOfDescriptors_ = now;
    everOutOfDescriptors_ = true;
    // Closes up to four connections, fewer when makeRoom() finds no more.
    for (int i = 0; i < 4 && makeRoom(); ++i) {
    }
    log_.acceptPaused();
}

// Takes every waiting client in one go and returns when the queue is empty, which the non-blocking
// socket reports as an error instead of waiting.
void TimeServer::acceptAll(int listenFd) {
    while (true) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &length,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // An interrupted call, or a client that left before it was accepted, says nothing
            // about the others in the queue.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                outOfDescriptors();
            return;  // EAGAIN: none left waiting
        }
        // The list may still hold entries closed during this turn, so its size would be too high:
        // 100 entries with 3 closed count as 97.
        std::size_t open = 0;
        for (const Connection& c : connections_) open += c.closed ? 0 : 1;
        // At the cap the new client is still taken, and an older connection makes way for it.
        if (open >= limits_.maxConnections) makeRoom();
        Connection c;
        c.fd = fd;
        c.remote = addressOf(peer);
        c.opened = Clock::now();
        // Runs from the accept, so a client that connects and sends nothing is dropped as well.
        c.deadline = c.opened + limits_.headerDeadline;
        connections_.push_back(std::move(c));
    }
}

// The text is rebuilt only when the second changes, so many answers within one second share it.
// The reference shows the new text after the next call that rebuilds it.
const std::string& TimeServer::dateHeader() {
    const std::time_t now = std::time(nullptr);
    if (now != dateSecond_) {
        dateSecond_ = now;
        date_ = "Date: " + httpDate(now) + "\r\n";
    }
    return date_;
}

// Builds the answer and queues it; sending is left to writeTo(). The request is null when no
// request line could be read, and the log then gets an empty method and target.
void TimeServer::respond(Connection& c, const HttpRequest* request, int status,
                         const HttpResponse& answer, bool keepAlive, bool headOnly) {
    ++c.served;
    // The count already includes this answer: with a limit of 100, the hundredth is sent with
    // "Connection: close".
    keepAlive = keepAlive && c.served < limits_.maxRequestsPerConnection;
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
    out += dateHeader();
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    // A HEAD answer also states the length of the body it leaves out, as HTTP allows, so that the
    // client learns what GET would send.
    out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    // HTTP requires a 405 to name the methods that are allowed.
    if (status == 405) out += "Allow: GET, HEAD\r\n";
    for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (!headOnly) out += answer.body;
    log_.answered({c.remote, request ? std::string_view(request->method) : std::string_view(),
                   request ? std::string_view(request->target) : std::string_view(), status,
                   answer.body});
    c.out += out;
    c.closeAfterWrite = !keepAlive;
    c.phase = Phase::Writing;
    // One deadline covers the whole answer. Partial sends do not extend it, so a client cannot
    // hold the connection by reading slowly.
    c.deadline = Clock::now() + limits_.writeDeadline;
}

// Handles one request at most and leaves later ones in the buffer. readFrom() calls it after each
// piece of input, writeTo() after each finished answer.
void TimeServer::serveBuffered(Connection& c) {
    if (c.phase != Phase::Reading) return;
    const std::size_t end = c.in.find(kEndOfHeaders);
    if (end == std::string::npos) {
        // The cap applies while the end of the head is missing: with a cap of 8192, the answer is
        // 431 once 8193 bytes hold no empty line. The connection closes, as there is no telling
        // where a next request would begin.
        if (c.in.size() > limits_.maxHeaderBytes) respond(c, nullptr, 431, {}, false, false);
        return;
    }
    const RequestHead head = parseRequestHead(std::string_view(c.in).substr(0, end));
    // The parsed head has its own copies of the method and target, so its bytes can go; what
    // remains belongs to the next request.
    c.in.erase(0, end + kEndOfHeaders.size());
    const HttpRequest request{c.remote, head.method, head.target};
    const HttpRequest* named = head.method.empty() ? nullptr : &request;
    // After a malformed head the start of the next request is uncertain, so the connection is not
    // kept.
    if (head.status != 0) return respond(c, named, head.status, {}, false, false);
    const bool headOnly = head.method == "HEAD";
    if (head.method != "GET" && !headOnly) return respond(c, named, 405, {}, false, false);
    // HEAD reaches the handler just like GET; respond() then leaves the body out.
    HttpResponse answer = handler_ ? handler_(request) : HttpResponse{404, {}, {}};
    const int status = answer.status;
    respond(c, named, status, answer, head.keepAlive, headOnly);
}

// Reads until the socket is empty, the peer is done or a whole request has come in. The last case
// changes the phase and ends the loop, which leaves further input in the kernel while the answer
// is being written.
void TimeServer::readFrom(Connection& c) {
    char buffer[4096];
    while (!c.closed && c.phase == Phase::Reading) {
        const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
        // Zero bytes mean that the peer has finished sending; a request left incomplete is dropped
        // with the connection.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            c.closed = true;
            return;
        }
        // Nothing to read for now, or an interrupted call: poll() reports the socket again when
        // there is input.
        if (n < 0) return;
        // The header deadline runs from the first byte of a kept-alive
        // connection's next request.
        if (c.in.empty() && c.served > 0) c.deadline = Clock::now() + limits_.headerDeadline;
        c.in.append(buffer, static_cast<std::size_t>(n));
        serveBuffered(c);
    }
}

// Sends as much as the socket takes. What is left stays in the buffer, and the phase stays
// Writing, until poll() finds room again.
void TimeServer::writeTo(Connection& c) {
    while (!c.out.empty()) {
        // Without this flag, writing to a connection the peer has closed would raise SIGPIPE and
        // by default end the process.
        const ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.closed = true;
            return;
        }
        c.out.erase(0, static_cast<std::size_t>(n));
    }
    if (c.closeAfterWrite) {
        c.closed = true;
        return;
    }
    // The phase must change before serveBuffered() is called, as that returns at once in any other
    // phase.
    c.phase = Phase::Reading;
    c.deadline = Clock::now() + limits_.idleKeepAlive;
    serveBuffered(c);  // a pipelined request may already be here
}

// Each turn drops what has expired, polls, serves the connections and then accepts new ones. It
// returns when stop() is called, when poll() fails, or at once if listen() opened nothing.
void TimeServer::run() {
    if (listenFds_.empty()) return;
    std::vector<pollfd> fds;
    std::vector<Connection*> owners;
    while (true) {
        const Clock::time_point now = Clock::now();
        for (Connection& c : connections_)
            if (!c.closed && c.deadline <= now) c.closed = true;
        connections_.remove_if([](Connection& c) {
            if (c.closed && c.fd >= 0) close(c.fd);
            return c.closed;
        });
        log_.summarize(TrafficLog::When::IfDue);

        // The poll set is rebuilt each turn: the pipe, the listening sockets unless accepting is
        // paused, then the connections. With two listening sockets firstConnection is 3, and
        // owners[0] goes with fds[3].
        fds.clear();
        owners.clear();
        fds.push_back({wakeRead_, POLLIN, 0});
        // The sleep ends at the earliest of a minute, the next summary, the end of an accept pause
        // and the nearest connection deadline.
        Clock::time_point next = std::min(now + std::chrono::seconds(60), log_.nextSummary());
        const bool accepting = now >= acceptPausedUntil_;
        if (accepting)
            for (int fd : listenFds_) fds.push_back({fd, POLLIN, 0});
        else
            next = std::min(next, acceptPausedUntil_);
        const std::size_t firstConnection = fds.size();
        for (Connection& c : connections_) {
            fds.push_back(
                {c.fd, static_cast<short>(c.phase == Phase::Writing ? POLLOUT : POLLIN), 0});
            owners.push_back(&c);
            next = std::min(next, c.deadline);
        }
        // The cast cuts off fractions, so 2.7 ms becomes 2 and the added 1 makes it 3. Without it
        // the loop would wake just before the deadline and spin until it passed.
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
        // A time already past must become 0, because poll() takes a negative timeout as waiting
        // without end.
        const int ready =
            poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0)));
        if (ready < 0 && errno != EINTR) break;
        // After a timeout or a signal the next turn starts over and handles whatever has come due.
        if (ready <= 0) continue;
        if (fds[0].revents) break;  // stop()
        for (std::size_t i = 0; i < owners.size(); ++i) {
            Connection& c = *owners[i];
            const short events = fds[firstConnection + i].revents;
            if (events == 0 || c.closed) continue;
            if (c.phase == Phase::Writing)
                writeTo(c);
            else if (events & (POLLIN | POLLHUP | POLLERR))
                readFrom(c);
            // An answer queued just now is tried at once, which spares a further poll() when the
            // socket has room.
            if (!c.closed && c.phase == Phase::Writing) writeTo(c);
        }
        // Accepting comes last, so a request that has already arrived is served before makeRoom()
        // may push its connection out. During a pause firstConnection is 1 and the loop does
        // nothing.
        for (std::size_t i = 1; i < firstConnection; ++i)
            if (fds[i].revents & POLLIN) acceptAll(fds[i].fd);
    }
    log_.summarize(TrafficLog::When::Now);
}

}  // namespace timeservice
