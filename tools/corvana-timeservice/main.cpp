// corvana-timeservice: a small reference time service for the terminal.
//
//   GET /time.php  ->  "<unix seconds>[###<link>[###<message>[###<button>]]]"
//
// Each request is logged to standard output with its query keys. Only the
// block parts given on the command line are sent, so the terminal keeps its
// own texts for the others.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "TimeServer.h"

namespace {

// Holds the command line's settings, filled once by parse() and then read by answer() for each
// /time.php request. The initial values apply to options that are not given.
struct Options {
    int port = 8765;
    std::string bind = "127.0.0.1";
    long long offset = 0;
    // Unset means the option was not given, which differs from given but empty: answer() appends a
    // part whenever its optional is set.
    std::optional<std::string> blockUrl;
    std::optional<std::string> blockMessage;
    std::optional<std::string> blockButton;
    bool clearBlock = false;
    bool garbage = false;
    timeservice::ServerLimits limits;
};

// The stream is a parameter because --help prints to stdout, while a rejected command line prints
// to stderr. The defaults in the text are typed by hand, so a change in Options must be repeated
// here.
void usage(std::FILE* to) {
    std::fputs(
        "usage: corvana-timeservice [options]\n"
        "  --port N             port to listen on (8765; 0 picks a free one)\n"
        "  --bind ADDR          address to listen on (127.0.0.1)\n"
        "  --offset SECONDS     added to the current time in every answer\n"
        "  --block-url URL      append a block: its link\n"
        "  --block-message TEXT and its message (needs --block-url)\n"
        "  --block-button TEXT  and the title of its link button (needs --block-message)\n"
        "  --clear-block        append \"none\": the terminal removes a stored block\n"
        "  --garbage            answer letters instead of a time (for testing)\n"
        "  --header-timeout MS  time a client has to send a request's headers (5000)\n"
        "  --idle-timeout MS    time a kept-alive connection may wait idle (5000)\n"
        "  --help               this text\n",
        to);
}

// A whole decimal number with an optional sign, nothing else.
std::optional<long long> parseWhole(const std::string& text) {
    std::size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Rejects empty text and a lone sign. Twenty characters are enough for "-9223372036854775808",
    // the longest 64-bit value without extra leading zeros.
    if (i >= text.size() || text.size() > 20) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number. The check is needed because 99999999999999999999 passes the length
    // test and does not fit.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return value;
}

// Comes to 3,153,600,000, which is more than a 32-bit int holds, so the LL on the first factor
// keeps the whole product 64-bit.
constexpr long long kCenturySeconds = 100LL * 365 * 24 * 3600;

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Returns false in every case, so parse() can report and give up in one statement.
bool fail(const std::string& message) {
    std::fprintf(stderr, "corvana-timeservice: %s\n", message.c_str());
    return false;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v;
        // Takes the next argument as the value, whatever it looks like, and moves i past it so the
        // loop does not read it as an option.
        auto value = [&]() {
            if (i + 1 >= argc) return fail(a + " needs a value");
            v = argv[++i];
            return true;
        };
        // Reads v, so value() must have succeeded first. Both bounds are inclusive: "--port 70000"
        // parses but exceeds 65535, so it is reported and yields nullopt.
        auto number = [&](long long min, long long max) -> std::optional<long long> {
            const auto n = parseWhole(v);
            if (!n || *n < min || *n > max) {
                fail("bad value for " + a + ": " + v);
                return std::nullopt;
            }
            return n;
        };
        if (a == "--port") {
            if (!value()) return false;
            const auto n = number(0, 65535);
            if (!n) return false;
            o.port = static_cast<int>(*n);
        } else if (a == "--bind") {
            if (!value()) return false;
            o.bind = v;
        } else if (a == "--offset") {
            if (!value()) return false;
            const auto n = number(std::numeric_limits<long long>::min(),
                                  std::numeric_limits<long long>::max());
            if (!n) return false;
            // The answer is the current time plus the offset; it must stay a
            // 64-bit number for as long as the service may run.
            long long answered = 0, later = 0;
            // The second addition runs only if the first one fits. With a clock at 1700000000, the
            // largest 64-bit offset already fails the first, while an offset of -1700000001 passes
            // both and is refused below, as it gives -1.
            if (__builtin_add_overflow(nowSeconds(), *n, &answered) ||
                __builtin_add_overflow(answered, kCenturySeconds, &later))
                return fail("--offset " + v + " takes the time past what a 64-bit number holds");
            if (answered < 0) return fail("--offset " + v + " takes the time before 1970");
            o.offset = *n;
        } else if (a == "--block-url") {
            if (!value()) return false;
            o.blockUrl = v;
        } else if (a == "--block-message") {
            if (!value()) return false;
            o.blockMessage = v;
        } else if (a == "--block-button") {
            if (!value()) return false;
            o.blockButton = v;
        } else if (a == "--header-timeout" || a == "--idle-timeout") {
            if (!value()) return false;
            // From one millisecond to one hour; zero is refused.
            const auto n = number(1, 3600000);
            if (!n) return false;
            (a == "--header-timeout" ? o.limits.headerDeadline : o.limits.idleKeepAlive) =
                std::chrono::milliseconds(*n);
        } else if (a == "--clear-block") {
            o.clearBlock = true;
        } else if (a == "--garbage") {
            o.garbage = true;
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else {
            return fail("unknown option " + a);
        }
    }
    // The parts of an answer are positional: a part can only be sent with
    // every part before it, and an empty part would blank the terminal's own.
    if (o.clearBlock && (o.blockUrl || o.blockMessage || o.blockButton))
        return fail(
            "--clear-block sends no block texts; leave out --block-url, --block-message "
            "and --block-button");
    if (o.blockUrl && o.blockUrl->empty()) return fail("--block-url needs a link");
    // Together with the next check this forms a chain: a button requires a message, and a message
    // requires a link. These checks run after the loop, so the options may come in any order.
    if (o.blockMessage && !o.blockUrl) return fail("--block-message needs --block-url");
    if (o.blockButton && !o.blockMessage)
        return fail("--block-button needs --block-message (the button is the fourth part)");
    // Unset parts are skipped. A message such as "a###b" would otherwise reach the terminal as two
    // parts and shift the button out of its place.
    for (const auto* text : {&o.blockUrl, &o.blockMessage, &o.blockButton})
        if (*text && (*text)->find("###") != std::string::npos)
            return fail("a block text cannot hold \"###\": it separates the parts of the answer");
    return true;
}

// Builds the body anew for each request, so the clock is read every time. The garbage setting
// returns first and so overrides the offset and the block parts.
std::string answer(const Options& o) {
    if (o.garbage) return "garbage";
    long long time = 0;
    // parse() checked the offset against the clock at startup, but the clock can change later. An
    // addition overflows only when both numbers have the same sign, so the offset's sign tells
    // which limit to clamp to.
    if (__builtin_add_overflow(nowSeconds(), o.offset, &time))
        time = o.offset < 0 ? std::numeric_limits<long long>::min()
                            : std::numeric_limits<long long>::max();
    std::string body = std::to_string(time);
    // parse() refuses --clear-block together with block texts, so "###none" is never followed by
    // another part. With all three texts L, M and B the body reads "1700000000###L###M###B".
    if (o.clearBlock) body += "###none";
    if (o.blockUrl) body += "###" + *o.blockUrl;
    if (o.blockMessage) body += "###" + *o.blockMessage;
    if (o.blockButton) body += "###" + *o.blockButton;
    return body;
}

// A signal handler receives only the signal number, so it finds the server through this pointer.
// It does not own the server, which is a local of main().
timeservice::TimeServer* running = nullptr;

void onSignal(int) {
    if (running) running->stop();
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the address cannot be listened on, and 0 after run()
// returns or for --help.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage(stderr);
        return 2;
    }
    // The handler keeps a reference to options, which is declared before the server and therefore
    // outlives it.
    timeservice::TimeServer server(options.limits, [&options](const timeservice::HttpRequest& r) {
        // Drops the query: "/time.php?a=1" is cut at position 9. Without a '?', find gives npos
        // and substr keeps the whole target.
        const std::string path = r.target.substr(0, r.target.find('?'));
        if (path != "/time.php") return timeservice::HttpResponse{404, ""};
        return timeservice::HttpResponse{200, answer(options)};
    });
    std::string error;
    const auto port = server.listen(options.bind, options.port, error);
    if (!port) {
        std::fprintf(stderr, "corvana-timeservice: cannot listen on %s:%d: %s\n",
                     options.bind.c_str(), options.port, error.c_str());
        return 1;
    }
    // Set before the handlers are installed, so a signal that reaches onSignal finds the server.
    running = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Prints the port that listen() returned, not the requested one, because --port 0 leaves the
    // choice open.
    std::printf("corvana-timeservice listening on http://%s:%d/time.php\n", options.bind.c_str(),
                *port);
    // Output to a pipe or file is usually buffered, so without the flush a program waiting for
    // this line might not see it while the service runs.
    std::fflush(stdout);
    server.run();
    // The handlers stay installed, so the pointer is cleared before the server is destroyed at the
    // end of main(); a later signal then does nothing.
    running = nullptr;
    return 0;
}
