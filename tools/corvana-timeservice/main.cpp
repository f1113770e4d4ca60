// corvana-timeservice: a small reference time service for the terminal.
//
//   GET /time.php  ->  "<unix seconds>[###<link>###<message>###<button>]"
//
// Each request is logged to standard output with its query keys. The block
// parts are appended only when --block-url or --clear-block is given.

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

namespace {

struct Options {
    int port = 8765;
    std::string bind = "127.0.0.1";
    long long offset = 0;
    std::string blockUrl;
    std::string blockMessage;
    std::string blockButton;
    bool clearBlock = false;
    bool garbage = false;
};

void usage(std::FILE* to) {
    std::fputs(
        "usage: corvana-timeservice [options]\n"
        "  --port N             port to listen on (8765; 0 picks a free one)\n"
        "  --bind ADDR          address to listen on (127.0.0.1)\n"
        "  --offset SECONDS     added to the current time in every answer\n"
        "  --block-url URL      append a block: link, then message and button\n"
        "  --block-message TEXT message of the block\n"
        "  --block-button TEXT  title of the block's link button\n"
        "  --clear-block        append \"none\": the terminal removes a stored block\n"
        "  --garbage            answer letters instead of a time (for testing)\n"
        "  --help               this text\n",
        to);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "corvana-timeservice: %s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        try {
            if (a == "--port") {
                if (!value(v)) return false;
                o.port = std::stoi(v);
                if (o.port < 0 || o.port > 65535) throw std::out_of_range("port");
            } else if (a == "--bind") {
                if (!value(o.bind)) return false;
            } else if (a == "--offset") {
                if (!value(v)) return false;
                o.offset = std::stoll(v);
            } else if (a == "--block-url") {
                if (!value(o.blockUrl)) return false;
            } else if (a == "--block-message") {
                if (!value(o.blockMessage)) return false;
            } else if (a == "--block-button") {
                if (!value(o.blockButton)) return false;
            } else if (a == "--clear-block") {
                o.clearBlock = true;
            } else if (a == "--garbage") {
                o.garbage = true;
            } else if (a == "--help" || a == "-h") {
                usage(stdout);
                std::exit(0);
            } else {
                std::fprintf(stderr, "corvana-timeservice: unknown option %s\n", a.c_str());
                return false;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "corvana-timeservice: bad value for %s: %s\n", a.c_str(),
                         v.c_str());
            return false;
        }
    }
    if (o.clearBlock && !o.blockUrl.empty()) {
        std::fputs("corvana-timeservice: --clear-block and --block-url exclude each other\n",
                   stderr);
        return false;
    }
    return true;
}

std::string answer(const Options& o) {
    if (o.garbage) return "garbage";
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::string body = std::to_string(now + o.offset);
    if (o.clearBlock) {
        body += "###none";
    } else if (!o.blockUrl.empty()) {
        body += "###" + o.blockUrl + "###" + o.blockMessage + "###" + o.blockButton;
    }
    return body;
}

httplib::Server* server = nullptr;

void onSignal(int) {
    if (server) server->stop();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage(stderr);
        return 2;
    }
    httplib::Server srv;
    server = &srv;
    // One request per connection: clients ask every few minutes, and an idle
    // kept-alive connection would hold up the shutdown.
    srv.set_keep_alive_max_count(1);
    srv.Get("/time.php", [&options](const httplib::Request& req, httplib::Response& res) {
        const std::string body = answer(options);
        // The target as sent: query keys in their order, still URL-encoded.
        std::printf("%s GET %s -> %s\n", req.remote_addr.c_str(), req.target.c_str(), body.c_str());
        std::fflush(stdout);
        res.set_content(body, "text/plain; charset=utf-8");
    });
    srv.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        std::printf("%s %s %s -> %d\n", req.remote_addr.c_str(), req.method.c_str(),
                    req.target.c_str(), res.status);
        std::fflush(stdout);
    });
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    int port = options.port;
    if (port == 0) {
        port = srv.bind_to_any_port(options.bind.c_str());
    } else if (!srv.bind_to_port(options.bind.c_str(), port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "corvana-timeservice: cannot listen on %s:%d\n", options.bind.c_str(),
                     options.port);
        return 1;
    }
    std::printf("corvana-timeservice listening on http://%s:%d/time.php\n", options.bind.c_str(),
                port);
    std::fflush(stdout);
    srv.listen_after_bind();
    return 0;
}
