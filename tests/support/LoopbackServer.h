#pragma once

// Real HTTP peers on the loopback interface for the network tests: a
// cpp-httplib server on a free port that answers from a table the test
// fills, and a listener that accepts connections but never answers.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ManualEventLoop.h"
#include "platform/curl/CurlHttpClient.h"

namespace corvana::test {

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Handler handler;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                targets_.push_back(req.target);
                auto it = routes_.find(req.path);
                if (it != routes_.end()) handler = it->second;
            }
            if (handler) {
                handler(req, res);
            } else {
                res.status = 404;
                res.set_content("not here", "text/plain");
            }
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no free loopback port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the server runs would be lost and the join would hang.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void route(const std::string& path, Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = std::move(handler);
    }
    // Answers the path with that status and body.
    void answer(const std::string& path, std::string body, int status = 200) {
        route(path,
              [body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
                  res.status = status;
                  res.set_content(body, "text/plain");
              });
    }
    // Request targets (path and query as sent) in the order they came.
    std::vector<std::string> targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<std::string> targets_;
};

// A loopback socket that listens but never accepts: connections complete in
// the kernel's backlog and no byte is ever answered.
class SilentListener {
public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot listen on loopback");
        port_ = ntohs(addr.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port on which nothing listens (connections are refused).
inline int closedLoopbackPort() {
    SilentListener probe;
    return probe.port();  // closed again when probe goes
}

// Makes the manual loop wait for the client's open requests before it moves
// virtual time (advance(0) then delivers every result that is due).
inline void pumpWhileBusy(ManualEventLoop& loop, CurlHttpClient& client) {
    loop.setBusyCheck([&client] {
        client.pump();
        return client.inFlight() > 0;
    });
}

}  // namespace corvana::test
