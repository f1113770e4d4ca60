// corvana-timeservice: a small reference time service for the terminal.
//
//   GET /time.php  ->  "<unix seconds>[###<link>[###<message>[###<button>]]]"
//   GET /healthz   ->  "ok" while the service can take new clients
//
// Only the block parts given on the command line are sent, so the terminal
// keeps its own texts for the others. The traffic is logged to standard
// output as a summary per interval, or a line per request.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <limits>
#include <string>

#include "TimeServer.h"
#include "TrafficLog.h"
#include "platform/CommandLine.h"

namespace {

struct Options {
    int port = 8765;
    std::string bind = "127.0.0.1";
    long long offset = 0;
    std::string blockUrl, blockMessage, blockButton;
    bool hasBlockUrl = false, hasBlockMessage = false, hasBlockButton = false;
    bool clearBlock = false;
    bool garbage = false;
    bool logRequests = false;
    int logInterval = 60;
    timeservice::ServerLimits limits;
};

// Comes to 3,153,600,000, which is more than a 32-bit int holds, so the LL on the first factor
// keeps the whole product 64-bit.
constexpr long long kCenturySeconds = 100LL * 365 * 24 * 3600;

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// What makes a parsed command line unusable, or "" when it is fine.
std::string problemWith(const Options& o) {
    // The answer is the current time plus the offset; it must stay a 64-bit
    // number for as long as the service may run.
    long long answered = 0, later = 0;
    const std::string offset = std::to_string(o.offset);
    if (__builtin_add_overflow(nowSeconds(), o.offset, &answered) ||
        __builtin_add_overflow(answered, kCenturySeconds, &later))
        return "--offset " + offset + " takes the time past what a 64-bit number holds";
    if (answered < 0) return "--offset " + offset + " takes the time before 1970";
    // The parts of an answer are positional: a part can only be sent with
    // every part before it, and an empty part would blank the terminal's own.
    if (o.clearBlock && (o.hasBlockUrl || o.hasBlockMessage || o.hasBlockButton))
        return "--clear-block sends no block texts; leave out --block-url, --block-message "
               "and --block-button";
    if (o.hasBlockUrl && o.blockUrl.empty()) return "--block-url needs a link";
    if (o.hasBlockMessage && !o.hasBlockUrl) return "--block-message needs --block-url";
    if (o.hasBlockButton && !o.hasBlockMessage)
        return "--block-button needs --block-message (the button is the fourth part)";
    for (const std::string* text : {&o.blockUrl, &o.blockMessage, &o.blockButton})
        if (text->find("###") != std::string::npos)
            return "a block text cannot hold \"###\": it separates the parts of the answer";
    return "";
}

std::string answer(const Options& o) {
    if (o.garbage) return "garbage";
    long long time = 0;
    if (__builtin_add_overflow(nowSeconds(), o.offset, &time))
        time = o.offset < 0 ? std::numeric_limits<long long>::min()
                            : std::numeric_limits<long long>::max();
    std::string body = std::to_string(time);
    if (o.clearBlock) body += "###none";
    if (o.hasBlockUrl) body += "###" + o.blockUrl;
    if (o.hasBlockMessage) body += "###" + o.blockMessage;
    if (o.hasBlockButton) body += "###" + o.blockButton;
    return body;
}

// A signal handler receives only the signal number, so it finds the server through this pointer.
// It does not own the server, which is a local of main().
timeservice::TimeServer* running = nullptr;

void onSignal(int) {
    if (running) running->stop();
}

int run(int argc, char** argv) {
    Options o;
    CLI::App app{"The clock the Corvana terminals ask, over HTTP.", "corvana-timeservice"};
    corvana::cli::prepare(app, "corvana-timeservice " CORVANA_VERSION);
    app.footer(
        "exit status: 0 when stopped (SIGTERM, SIGINT), 1 when it cannot listen,\n"
        "2 for a bad command line");
    app.add_option("--port", o.port, "port to listen on (8765; 0 picks a free one)")
        ->type_name("N")
        ->check(CLI::Range(0, 65535).description(""));
    app.add_option("--bind", o.bind,
                   "host name or address to listen on (127.0.0.1); a name such as\n"
                   "localhost: every address it has")
        ->type_name("HOST");
    app.add_option("--offset", o.offset, "added to the current time in every answer")
        ->type_name("SECONDS");
    const auto* url =
        app.add_option("--block-url", o.blockUrl, "append a block: its link")->type_name("URL");
    const auto* message =
        app.add_option("--block-message", o.blockMessage, "and its message (needs --block-url)")
            ->type_name("TEXT");
    const auto* button = app.add_option("--block-button", o.blockButton,
                                        "and the title of its link button (needs --block-message)")
                             ->type_name("TEXT");
    app.add_flag("--clear-block", o.clearBlock,
                 "append \"none\": the terminal removes a stored block");
    app.add_flag("--garbage", o.garbage, "answer letters instead of a time (for testing)");
    long long headerMs = o.limits.headerDeadline.count(), idleMs = o.limits.idleKeepAlive.count();
    app.add_option("--header-timeout", headerMs,
                   "time a client has to send a request's headers (5000)")
        ->type_name("MS")
        ->check(CLI::Range(1LL, 3600000LL).description(""));
    app.add_option("--idle-timeout", idleMs, "time a kept-alive connection may wait idle (5000)")
        ->type_name("MS")
        ->check(CLI::Range(1LL, 3600000LL).description(""));
    app.add_option("--max-connections", o.limits.maxConnections,
                   "connections served at once (1024); the oldest one still\n"
                   "reading makes room for a new one")
        ->type_name("N")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}).description(""));
    app.add_flag("--log-requests", o.logRequests,
                 "a log line per request (else a summary per interval)");
    app.add_option("--log-interval", o.logInterval,
                   "seconds a summary of requests, errors and clients covers (60)")
        ->type_name("SECONDS")
        ->check(CLI::Range(1, 86400).description(""));
    if (const auto status = corvana::cli::parse(app, argc, argv)) return *status;
    o.hasBlockUrl = url->count() > 0;
    o.hasBlockMessage = message->count() > 0;
    o.hasBlockButton = button->count() > 0;
    o.limits.headerDeadline = std::chrono::milliseconds(headerMs);
    o.limits.idleKeepAlive = std::chrono::milliseconds(idleMs);
    if (const std::string problem = problemWith(o); !problem.empty())
        return corvana::cli::refuse(app, problem);

    timeservice::TrafficLog log(o.logRequests ? timeservice::RequestLogging::EveryRequest
                                              : timeservice::RequestLogging::Summary,
                                std::chrono::seconds(o.logInterval));
    timeservice::TimeServer server(o.limits, log);
    server.onRequest([&o, &server](const timeservice::HttpRequest& r) {
        const std::string path = r.target.substr(0, r.target.find('?'));
        const std::pair<std::string, std::string> noStore{"Cache-Control", "no-store"};
        if (path == "/time.php") return timeservice::HttpResponse{200, answer(o), {noStore}};
        if (path == "/healthz")
            return server.acceptingConnections()
                       ? timeservice::HttpResponse{200, "ok", {noStore}}
                       : timeservice::HttpResponse{503, "out of descriptors", {noStore}};
        return timeservice::HttpResponse{404, "", {}};
    });
    std::string note;
    server.fitConnectionCap(note);
    if (!note.empty()) std::fprintf(stderr, "corvana-timeservice: %s\n", note.c_str());
    std::string error;
    const auto endpoints = server.listen(o.bind, o.port, error);
    if (!endpoints) {
        const bool literal6 = o.bind.find(':') != std::string::npos;
        std::fprintf(stderr, "corvana-timeservice: cannot listen on %s%s%s:%d: %s\n",
                     literal6 ? "[" : "", o.bind.c_str(), literal6 ? "]" : "", o.port,
                     error.c_str());
        return 1;
    }
    running = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::string where;
    for (const timeservice::Endpoint& e : *endpoints)
        where += (where.empty() ? "http://" : " and http://") + e.host + ":" +
                 std::to_string(e.port) + "/time.php";
    std::printf("corvana-timeservice listening on %s\n", where.c_str());
    std::fflush(stdout);
    server.run();
    running = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return corvana::cli::runReporting("corvana-timeservice", [&] { return run(argc, argv); });
}
