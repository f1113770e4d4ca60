// corvana-timeservice, run as a program on a free loopback port.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "account/RecordFormat.h"
#include "platform/ManualEventLoop.h"
#include "platform/curl/CurlHttpClient.h"
#include "support/ChildProcess.h"
#include "support/LoopbackServer.h"

namespace corvana {
namespace {

// Runs the time service executable as a child process and checks it from outside: its HTTP
// answers, its log lines, its exit statuses and how it bears crowds of connections. Service starts
// the child on port 0 and learns the real port from the first line it prints, so later reads of
// the child's output begin with the lines after that one. Ordinary requests go through the
// fixture's curl client, while RawClient and exchangeOnce send hand-written bytes. Output lines
// arrive in the order the service wrote them, so a test has to read them in that order.
const std::string kTool = CORVANA_BINARY_DIR "/corvana-timeservice";

// The service started with those options on a port of its own choosing.
struct Service {
    // Blocks until the child prints its first line. The port stays 0 when no line comes or the
    // line lacks the IPv4 loopback address, which is why tests assert that it is above 0 before
    // they use it.
    explicit Service(std::vector<std::string> options) {
        std::vector<std::string> argv{kTool, "--port", "0"};
        argv.insert(argv.end(), options.begin(), options.end());
        process = std::make_unique<test::ChildProcess>(argv);
        const auto first = process->readLine();
        const std::string marker = "http://127.0.0.1:";
        if (first && first->find(marker) != std::string::npos)
            port = std::stoi(first->substr(first->find(marker) + marker.size()));
    }
    std::string url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(port) + target;
    }
    std::unique_ptr<test::ChildProcess> process;
    int port = 0;
};

// A raw TCP connection to the service, for clients curl will not play: slow,
// silent or sending bytes no well-behaved client sends.
class RawClient {
public:
    // The result of connect is kept instead of thrown, so a test can assert on connected() and
    // report the failure itself.
    explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<std::uint16_t>(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0) close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    // True means that the kernel finished the handshake. The service need not have accepted the
    // connection yet, and the descriptor test relies on that.
    bool connected() const { return connected_; }
    bool send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it
        // SIGPIPE would end the whole test program, and several tests write to connections the
        // service may already have closed.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // What the service sends until it closes the connection, waiting at
    // most capMs.
    std::string readAll(int capMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(capMs);
        std::string got;
        char buffer[512];
        while (std::chrono::steady_clock::now() < until) {
            // Polling in slices of 50 ms lets the loop look at the deadline again while nothing
            // arrives, so the wait overruns capMs by about one slice at most.
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            // 0 is an orderly close and a negative result is an error such as a reset. Both end
            // the reading, and the bytes received before are still returned.
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    // True once the service has closed the connection, waiting at most capMs.
    bool closedByPeer(int capMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(capMs);
        char buffer[512];
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            // Data that arrives first is read and dropped, so an answer sent before the close does
            // not count as the close. A reset counts as closed too.
            if (n <= 0) return true;
        }
        return false;
    }

private:
    int fd_;
    bool connected_ = false;
};

class TimeServiceToolTest : public ::testing::Test {
protected:
    // Declared before the client, which is built on it, so the loop is also destroyed after the
    // client.
    ManualEventLoop loop;
    CurlHttpClient client{loop};
    // get() advances the loop once, by 0 ms, and then returns, so it depends on this hook to see
    // the transfer through within that one call.
    void SetUp() override { test::pumpWhileBusy(loop, client); }

    // The body of a GET, or "ERROR <code>".
    std::string get(const std::string& url) {
        // Stays in place when neither handler runs, so a request that never finished shows up as a
        // readable mismatch. Both handlers write to this local by reference and must therefore run
        // before get() returns.
        std::string out = "no answer";
        client.get(
            url, [&](std::string body) { out = body; },
            [&](std::string, int code) { out = "ERROR " + std::to_string(code); });
        loop.advance(0);
        return out;
    }
    // Splits at each "###": "17###a###b" gives "17", "a" and "b". A body without a separator comes
    // back whole as one part, and an empty body gives one empty part, so element 0 exists in every
    // result. A trailing separator adds an empty last part, which the size checks in the tests
    // would notice.
    static std::vector<std::string> parts(const std::string& body) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t at; (at = body.find("###", start)) != std::string::npos; start = at + 3)
            out.push_back(body.substr(start, at - start));
        out.push_back(body.substr(start));
        return out;
    }
};

TEST_F(TimeServiceToolTest, AnswersWholeSecondsAndLogsRequestWithItsKeys) {
    Service service({"--log-requests"});
    ASSERT_GT(service.port, 0);
    const std::string body =
        get(service.url("/time.php?language=de&app=corvana&platform=ANDROID&v=1.0.1&t=5"));
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.find_first_not_of("0123456789"), std::string::npos) << body;
    // A floor in the year 2001, which shows that the number counts from 1970 and not from the
    // start of the process.
    EXPECT_GT(std::stoll(body), 1'000'000'000);
    // The constructor of Service has already taken the start line, so the next line belongs to
    // this request.
    const auto logged = service.process->readLine();
    ASSERT_TRUE(logged);
    EXPECT_NE(logged->find("GET /time.php?language=de&app=corvana&platform=ANDROID&v=1.0.1&t=5"),
              std::string::npos)
        << *logged;
    EXPECT_EQ(get(service.url("/other.php")), "ERROR 404");
}

TEST_F(TimeServiceToolTest, BlockPartsFollowTheTime) {
    Service service({"--block-url", "https://new.example/app", "--block-message", "We moved!",
                     "--block-button", "GO"});
    const auto p = parts(get(service.url("/time.php")));
    ASSERT_EQ(p.size(), 4u);
    EXPECT_TRUE(record::parseInteger(p[0]));
    EXPECT_EQ(p[1], "https://new.example/app");
    EXPECT_EQ(p[2], "We moved!");
    EXPECT_EQ(p[3], "GO");
}

TEST_F(TimeServiceToolTest, SendsOnlyTheBlockPartsItWasGiven) {
    // An empty part would blank the terminal's own message and button texts.
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> blockParts;
    };
    // The parts have no labels and are told apart by position alone: link, message, button. Each
    // row therefore adds one to the row before, and the combinations that would leave a gap are
    // expected to be refused in BadOptionsExitWithStatusTwo.
    const Case cases[] = {
        {{}, {}},
        {{"--block-url", "https://new.example/"}, {"https://new.example/"}},
        {{"--block-url", "https://new.example/", "--block-message", "Moved"},
         {"https://new.example/", "Moved"}},
        {{"--block-url", "https://new.example/", "--block-message", "Moved", "--block-button",
          "GO"},
         {"https://new.example/", "Moved", "GO"}},
    };
    for (const Case& c : cases) {
        Service service(c.options);
        const auto p = parts(get(service.url("/time.php")));
        // The extra 1 is the time, which comes first even without a block: the row without options
        // expects exactly one part.
        ASSERT_EQ(p.size(), c.blockParts.size() + 1) << ::testing::PrintToString(c.options);
        EXPECT_TRUE(record::parseInteger(p[0]));
        EXPECT_EQ(std::vector<std::string>(p.begin() + 1, p.end()), c.blockParts);
    }
}

TEST_F(TimeServiceToolTest, ClearBlockSendsNoneAndGarbageSendsLetters) {
    // "none" is sent as an explicit second part, which differs from a service without block
    // options, whose answer holds the time alone.
    Service clear({"--clear-block"});
    const auto p = parts(get(clear.url("/time.php")));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1], "none");

    Service garbage({"--garbage"});
    const std::string body = get(garbage.url("/time.php"));
    EXPECT_FALSE(body.empty());
    EXPECT_FALSE(record::parseInteger(body)) << "the clock must find no time in " << body;
}

TEST_F(TimeServiceToolTest, OffsetShiftsTheAnswer) {
    Service plain({});
    Service ahead({"--offset", "100000"});
    // The plain service is asked first, so b can only gain from the time between the two requests.
    // If a is 1000 and a second passes, b is 101001 and the difference 100001, well inside the 5
    // seconds allowed.
    const long long a = std::stoll(get(plain.url("/time.php")));
    const long long b = std::stoll(get(ahead.url("/time.php")));
    // Both read the same system clock moments apart.
    EXPECT_GE(b - a, 100000 - 5);
    EXPECT_LE(b - a, 100000 + 5);
}

TEST_F(TimeServiceToolTest, BadOptionsExitWithStatusTwo) {
    // The two longest offsets are the ends of the signed 64-bit range, so a number that parses can
    // still be refused; adding the present time to the larger one would overflow. A message
    // holding "###" would reach the client as two parts, "a" and "b", and push the button out of
    // its position.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{kTool, "--bogus"},
          {kTool, "--port", "70000"},
          {kTool, "--port"},
          {kTool, "--offset", "soon"},
          {kTool, "--clear-block", "--block-url", "https://x/"},
          {kTool, "--clear-block", "--block-message", "gone"},
          {kTool, "--block-message", "no link"},
          {kTool, "--block-url", "https://x/", "--block-button", "no message"},
          {kTool, "--block-url", ""},
          {kTool, "--block-url", "https://x/", "--block-message", "a###b"},
          {kTool, "--offset", "9223372036854775807"},
          {kTool, "--offset", "-9223372036854775808"},
          {kTool, "--offset", "12abc"},
          {kTool, "--port", "80x"},
          {kTool, "--header-timeout", "0"}}) {
        // On a port of its own, so a line accepted by mistake listens
        // harmlessly until the child is ended.
        std::vector<std::string> argv{kTool, "--port", "0"};
        // Each row starts with the tool's path, which begin() + 1 drops. The row with "80x" thus
        // runs as --port 0 --port 80x, so a bad value has to be refused even after a good one for
        // the same option.
        argv.insert(argv.end(), args.begin() + 1, args.end());
        test::ChildProcess p(argv);
        const auto first = p.readLine();
        // Comes before wait() because a service that did start listening would not end by itself.
        // Printing no line at all is accepted as well.
        ASSERT_FALSE(first && first->find("listening") != std::string::npos)
            << ::testing::PrintToString(args);
        EXPECT_EQ(p.wait(), 2) << ::testing::PrintToString(args);
    }
}

TEST_F(TimeServiceToolTest, LogLinesEscapeControlCharacters) {
    Service service({"--log-requests"});
    RawClient client(service.port);
    ASSERT_TRUE(client.connected());
    // ESC [ 2 J clears the screen of the terminal that shows the log.
    ASSERT_TRUE(client.send("GET /time.php?x=\x1b[2J\\ HTTP/1.1\r\nConnection: close\r\n\r\n"));
    const auto logged = service.process->readLine();
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->find('\x1b'), std::string::npos);
    // The one ESC byte is expected as the four characters \x1b and the single backslash as two.
    // Doubling the backslash keeps a typed "\x1b" distinguishable from an escaped byte in the log.
    EXPECT_NE(logged->find("GET /time.php?x=\\x1b[2J\\\\ -> "), std::string::npos) << *logged;
}

TEST_F(TimeServiceToolTest, SlowAndSilentClientsNeitherStallNorKeepTheService) {
    Service service({"--header-timeout", "400", "--idle-timeout", "400"});
    ASSERT_GT(service.port, 0);
    // More clients trickling a header line each than any worker pool of the
    // past had threads, and a crowd that connects and says nothing.
    std::vector<std::unique_ptr<RawClient>> trickling, silent;
    // The request line is sent without the blank line that ends the headers, so these requests
    // stay incomplete however many header lines follow.
    for (int i = 0; i < 20; ++i) {
        trickling.push_back(std::make_unique<RawClient>(service.port));
        ASSERT_TRUE(trickling.back()->connected());
        ASSERT_TRUE(trickling.back()->send("GET /time.php HTTP/1.1\r\n"));
    }
    for (int i = 0; i < 100; ++i) {
        silent.push_back(std::make_unique<RawClient>(service.port));
        ASSERT_TRUE(silent.back()->connected());
    }
    for (auto& t : trickling) t->send("X-Slow: 1\r\n");

    // A well-behaved client is answered meanwhile.
    const auto p = parts(get(service.url("/time.php")));
    ASSERT_TRUE(record::parseInteger(p[0])) << p[0];

    // Headers that never end are cut off by the deadline, however steadily
    // they trickle in; silent connections go the same way.
    for (int round = 0; round < 4; ++round) {
        // Four rounds of 150 ms keep the headers coming for about 600 ms, past the header timeout
        // of 400, while each gap stays below the idle timeout of 400. Only a deadline on the
        // headers as a whole can end these connections. The results of the sends are ignored
        // because the service may close in the middle of a round.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        for (auto& t : trickling) t->send("X-Slow: 1\r\n");
    }
    for (auto& t : trickling) EXPECT_TRUE(t->closedByPeer(10000));
    for (auto& s : silent) EXPECT_TRUE(s->closedByPeer(10000));

    // A kept-alive connection that goes idle is closed as well.
    RawClient idle(service.port);
    // HTTP/1.1 keeps a connection open unless told otherwise, so the service answers and then
    // waits for another request. closedByPeer() discards that answer and waits for the close
    // itself.
    ASSERT_TRUE(idle.send("GET /time.php HTTP/1.1\r\n\r\n"));
    EXPECT_TRUE(idle.closedByPeer(10000));
}

TEST_F(TimeServiceToolTest, MalformedAndOversizedRequestsAreRefused) {
    Service service({"--log-requests"});
    struct Case {
        const char* name;
        std::string request;
        const char* status;
    };
    // The row with the long header never sends the closing blank line, so its 431 has to come from
    // the size alone, before the headers are complete.
    const Case cases[] = {
        {"no version", "GET /time.php\r\n\r\n", "400"},
        {"a body announced", "GET /time.php HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", "400"},
        {"chunked body", "GET /time.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "400"},
        {"other method", "POST /time.php HTTP/1.1\r\n\r\n", "405"},
        {"other version", "GET /time.php HTTP/2.0\r\n\r\n", "505"},
        {"two spaces", "GET  /time.php HTTP/1.1\r\n\r\n", "400"},
        {"a folded header", "GET /time.php HTTP/1.1\r\nX: a\r\n b\r\n\r\n", "400"},
        {"a bare carriage return", "GET /time.php HTTP/1.1\r\nX: a\rb\r\n\r\n", "400"},
        {"headers too long", "GET /time.php HTTP/1.1\r\nX: " + std::string(20000, 'a'), "431"},
    };
    for (const Case& c : cases) {
        RawClient client(service.port);
        ASSERT_TRUE(client.connected());
        // The result is ignored because the service may refuse and close before it has taken all
        // the bytes, as with the 20000-byte header.
        client.send(c.request);
        const auto logged = service.process->readLine();
        ASSERT_TRUE(logged) << c.name;
        EXPECT_NE(logged->find(std::string("-> ") + c.status), std::string::npos)
            << c.name << ": " << *logged;
        const std::string answer = client.readAll(10000);
        EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status + " ", 0), 0u)
            << c.name << ": " << answer;
        // After a request that cannot be parsed, nobody knows where the next one would begin, so
        // the connection must not be reused. The close also lets readAll() return early instead of
        // waiting out its cap.
        EXPECT_NE(answer.find("\r\nConnection: close\r\n"), std::string::npos) << c.name;
    }
}

// The value of a header in an answer ("" when it has none).
std::string headerOf(const std::string& answer, const std::string& name) {
    // The leading line break ties the name to the start of a line, so "Date" does not match inside
    // a longer name such as "X-Date". The comparison is case-sensitive and expects one space after
    // the colon.
    const std::string key = "\r\n" + name + ": ";
    const std::size_t at = answer.find(key);
    // A match after the first blank line lies in the body and does not count as a header.
    if (at == std::string::npos || at > answer.find("\r\n\r\n")) return "";
    const std::size_t from = at + key.size();
    return answer.substr(from, answer.find("\r\n", from) - from);
}

// An HTTP date read back to seconds since 1970; -1 when it is not one.
long long secondsOfHttpDate(const std::string& date) {
    std::tm t{};
    std::istringstream in(date);
    // Weekday and month names in HTTP dates are English whatever the locale of the test process.
    in.imbue(std::locale::classic());
    in >> std::get_time(&t, "%a, %d %b %Y %H:%M:%S GMT");
    // get_time ignores trailing text and accepts shorter fields, so the length is checked too: 5
    // characters for the weekday with comma and space, 12 for day, month and year with their
    // spaces, 8 for the time and 4 for " GMT" make 29.
    if (in.fail() || date.size() != 29) return -1;
    // timegm reads the fields as UTC, where mktime would shift them by the local time zone.
    return static_cast<long long>(timegm(&t));
}

// One request on a connection of its own; the whole answer.
std::string exchangeOnce(int port, const std::string& request) {
    // The request has to make the service close the connection, by "Connection: close" or by being
    // refused. Otherwise readAll() waits the full 10 seconds before it returns the answer.
    RawClient client(port);
    if (!client.connected() || !client.send(request)) return "";
    return client.readAll(10000);
}

TEST_F(TimeServiceToolTest, EveryAnswerIsDatedAndTimeAnswersAreNeverStored) {
    Service service({});
    ASSERT_GT(service.port, 0);
    struct Case {
        std::string request;
        const char* status;
        const char* cacheControl;
        const char* allow;
    };
    const std::string end = " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
    // An empty string in the last two columns means that the header must be absent, because
    // headerOf() returns "" then.
    const Case cases[] = {
        {"GET /time.php?t=5" + end, "200", "no-store", ""},
        {"HEAD /time.php" + end, "200", "no-store", ""},
        {"GET /healthz" + end, "200", "no-store", ""},
        {"GET /other.php" + end, "404", "", ""},
        {"DELETE /time.php" + end, "405", "", "GET, HEAD"},
        {"GET /time.php HTTP/3.0\r\n\r\n", "505", "", ""},
    };
    for (const Case& c : cases) {
        const std::string answer = exchangeOnce(service.port, c.request);
        SCOPED_TRACE(c.request + answer);
        EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status + " ", 0), 0u);
        EXPECT_GT(secondsOfHttpDate(headerOf(answer, "Date")), 1'000'000'000);
        EXPECT_EQ(headerOf(answer, "Cache-Control"), c.cacheControl);
        EXPECT_EQ(headerOf(answer, "Allow"), c.allow);
    }
    // The date and the answered time come from one clock.
    const std::string answer = exchangeOnce(service.port, "GET /time.php" + end);
    // The body starts right after the blank line, and the 4 skips its "\r\n\r\n".
    const long long answered = std::stoll(answer.substr(answer.find("\r\n\r\n") + 4));
    EXPECT_LE(std::abs(secondsOfHttpDate(headerOf(answer, "Date")) - answered), 2) << answer;
    EXPECT_EQ(get(service.url("/healthz")), "ok");
}

TEST_F(TimeServiceToolTest, ListensOnHostNamesAndShowsIpv6InBrackets) {
    struct Case {
        const char* bind;
        const char* shown;  // in the start line
        int family;         // connected to at the loopback address of this family
    };
    const Case cases[] = {
        {"localhost", "http://127.0.0.1:", AF_INET},
        {"127.0.0.1", "http://127.0.0.1:", AF_INET},
        {"::1", "http://[::1]:", AF_INET6},
        {"::", "http://[::]:", AF_INET6},
    };
    const int probe = socket(AF_INET6, SOCK_STREAM, 0);
    sockaddr_in6 loop6{};
    loop6.sin6_family = AF_INET6;
    loop6.sin6_addr = in6addr_loopback;
    // An IPv6 socket can often be created on a machine without an IPv6 loopback address, so only a
    // successful bind proves that the IPv6 rows can run. Port 0 in the zeroed address lets the
    // system pick a free one.
    const bool haveIpv6 =
        probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&loop6), sizeof loop6) == 0;
    if (probe >= 0) close(probe);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bind);
        if (c.family == AF_INET6 && !haveIpv6) continue;
        test::ChildProcess p({kTool, "--port", "0", "--bind", c.bind});
        const std::string line = p.readLine().value_or("");
        const std::size_t at = line.find(c.shown);
        ASSERT_NE(at, std::string::npos) << line;
        const int port = std::stoi(line.substr(at + std::strlen(c.shown)));
        // Opens its own socket because RawClient speaks IPv4 only. The "::" row also connects to
        // the IPv6 loopback address, which the wildcard covers.
        const std::string answer = [&] {
            const int fd = socket(c.family, SOCK_STREAM, 0);
            sockaddr_storage to{};
            socklen_t length = 0;
            if (c.family == AF_INET6) {
                auto& a = reinterpret_cast<sockaddr_in6&>(to);
                a = loop6;
                a.sin6_port = htons(static_cast<std::uint16_t>(port));
                length = sizeof a;
            } else {
                auto& a = reinterpret_cast<sockaddr_in&>(to);
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(static_cast<std::uint16_t>(port));
                length = sizeof a;
            }
            std::string got;
            // HTTP/1.0 closes after the answer by default, and the recv loop below needs that
            // close to end, since it has no time limit.
            const std::string request = "GET /healthz HTTP/1.0\r\n\r\n";
            if (connect(fd, reinterpret_cast<sockaddr*>(&to), length) == 0 &&
                ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) > 0) {
                char buffer[512];
                for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
                    got.append(buffer, static_cast<std::size_t>(n));
            }
            close(fd);
            return got;
        }();
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 ", 0), 0u) << answer;
    }
    // An address of no interface here cannot be listened on.
    test::ChildProcess elsewhere({kTool, "--port", "0", "--bind", "192.0.2.1"});
    EXPECT_FALSE(elsewhere.readLine());
    // The address comes from a block reserved for documentation. Failing to listen gives status 1,
    // distinct from the 2 for bad options.
    EXPECT_EQ(elsewhere.wait(), 1);
}

TEST_F(TimeServiceToolTest, LogsASummaryOfTheTrafficUnlessAskedForEveryRequest) {
    Service service({});
    ASSERT_GT(service.port, 0);
    for (const char* target : {"/time.php?t=1", "/time.php?t=2", "/nothing", "/healthz"})
        get(service.url(target));
    // Without traffic since, the end writes the totals of its last interval.
    service.process->signal(SIGTERM);
    // Four requests were made, "/nothing" is the one error, and all came from the loopback
    // address, hence one client. Only the start of the line is compared because the length of the
    // interval varies.
    EXPECT_EQ(service.process->readLine().value_or("").rfind(
                  "requests 4, errors 1, clients 1 in the last ", 0),
              0u);
    // No second line may follow, which also shows that the requests were not logged one by one.
    EXPECT_FALSE(service.process->readLine());
    EXPECT_EQ(service.process->wait(), 0);

    // An interval without traffic writes nothing.
    Service idle({"--log-interval", "1"});
    // Outlasts one interval, so both the periodic summary and the one at the end have had their
    // chance to write something.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    idle.process->signal(SIGTERM);
    EXPECT_FALSE(idle.process->readLine());
}

// Seconds of processor time the process has used.
double cpuSecondsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program name in parentheses and may itself hold spaces or
    // parentheses. Searching for the last ')' and skipping it with the space after it lands on
    // field 3, where the loop starts counting.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stoll(field);
        if (i == 15) system = std::stoll(field);
    }
    // Fields 14 and 15 are user and system time in clock ticks: 30 and 10 ticks at 100 per second
    // make 0.4 s.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Counts the entries of the process's descriptor directory in /proc. The descriptor used for the
// listing belongs to the test program and is not included.
std::size_t openDescriptorsOf(pid_t pid) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        ++n;
    return n;
}

TEST_F(TimeServiceToolTest, OutOfDescriptorsItRestsInsteadOfSpinningAndStillServes) {
    Service service({});
    ASSERT_GT(service.port, 0);
    const pid_t pid = service.process->pid();
    // The service's descriptors now, and room for ten connections more.
    const rlim_t room = openDescriptorsOf(pid) + 10;
    const rlimit lowered{room, room};
    // The limit drops while the service is already running, so a connection cap fitted to the
    // limit at the start no longer keeps it from running out.
    ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &lowered, nullptr), 0);

    // Four times as many silent clients as descriptors are left: the rest
    // wait in the listening queue while every accept fails.
    std::vector<std::unique_ptr<RawClient>> crowd;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(std::make_unique<RawClient>(service.port));
        ASSERT_TRUE(crowd.back()->connected());
    }
    // Lets the service take in the first rush of connections, so that the measurement covers only
    // the steady state.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double before = cpuSecondsOf(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const double used = cpuSecondsOf(pid) - before;
    // The elapsed time is measured because a sleep can overrun on a busy machine; the allowance of
    // a fifth grows with it.
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Spinning on the ready listening socket takes a whole processor.
    EXPECT_LT(used, 0.2 * elapsed) << used << " s of processor time in " << elapsed << " s";

    // A client arriving now is served: the oldest silent ones make room.
    const std::string answer =
        exchangeOnce(service.port, "GET /time.php HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 ", 0), 0u) << answer;

    crowd.clear();
    service.process->signal(SIGTERM);
    const std::string summary = service.process->readLine().value_or("");
    // Searched for anywhere in the line, unlike the prefix checks elsewhere, because the note
    // stands beside the traffic counts.
    EXPECT_NE(summary.find("out of descriptors, accepting paused"), std::string::npos) << summary;
}

TEST_F(TimeServiceToolTest, AtTheConnectionCapTheOldestSilentClientMakesRoom) {
    Service service({"--max-connections", "4"});
    ASSERT_GT(service.port, 0);
    std::vector<std::unique_ptr<RawClient>> silent;
    // With the request below, 13 connections compete for 4 places, so at least 9 silent ones have
    // to go. The first 4 are the oldest and must be among them.
    for (int i = 0; i < 12; ++i) silent.push_back(std::make_unique<RawClient>(service.port));
    const std::string answer =
        exchangeOnce(service.port, "GET /time.php HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 ", 0), 0u) << answer;
    // The first ones were pushed out to make that room.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(silent[i]->closedByPeer(10000)) << i;
}

TEST_F(TimeServiceToolTest, TheConnectionCapFitsTheDescriptorLimitSoABurstNeverRunsOut) {
    // Started with 64 descriptors, as a unit's LimitNOFILE would give them:
    // 48 connections at once, and a burst of twice that many is served from
    // the cap without one failed accept.
    test::ChildProcess p({"/usr/bin/prlimit", "--nofile=64:64", kTool, "--port", "0"});
    // prlimit replaces itself with the tool, so this line and the later SIGTERM belong to the
    // service itself. Setting the limit this way has it in force before the service starts, unlike
    // the test that lowers it afterwards.
    const std::string line = p.readLine().value_or("");
    const std::string marker = "http://127.0.0.1:";
    ASSERT_NE(line.find(marker), std::string::npos) << line;
    const int port = std::stoi(line.substr(line.find(marker) + marker.size()));
    std::vector<std::unique_ptr<RawClient>> burst;
    for (int i = 0; i < 96; ++i) burst.push_back(std::make_unique<RawClient>(port));
    const std::string answer =
        exchangeOnce(port, "GET /time.php HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 ", 0), 0u) << answer;
    burst.clear();
    p.signal(SIGTERM);
    const std::string summary = p.readLine().value_or("");
    // The 96 silent connections count neither as requests nor as errors, even those pushed out to
    // make room.
    EXPECT_EQ(summary.rfind("requests 1, errors 0, clients 1 in the last ", 0), 0u) << summary;
    EXPECT_EQ(summary.find("out of descriptors"), std::string::npos) << summary;
}

}  // namespace
}  // namespace corvana
