// corvana-timeservice, run as a program on a free loopback port.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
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

// Runs the time service as a child process and checks its answers, log lines, exit statuses and
// time limits over loopback connections. `Service` starts it on port 0 and takes the real port
// from the first output line, so the lines read later are request log entries. Ordinary GETs go
// through the curl client and the fixture's loop, and the body is then split at ###. Malformed,
// slow or silent traffic goes through `RawClient`. The child runs on real time, so tests of its
// timeouts sleep for real and wait with generous caps.
const std::string kTool = CORVANA_BINARY_DIR "/corvana-timeservice";

// The service started with those options on a port of its own choosing.
struct Service {
    explicit Service(std::vector<std::string> options) {
        std::vector<std::string> argv{kTool, "--port", "0"};
        argv.insert(argv.end(), options.begin(), options.end());
        process = std::make_unique<test::ChildProcess>(argv);
        // Waits for the line announcing the address, so the service is reachable once the
        // constructor returns. It also consumes that line, leaving request entries for later
        // reads.
        const auto first = process->readLine();
        const std::string marker = "http://127.0.0.1:";
        // Without the marker, as when the program exits early, the port stays 0. std::stoi stops
        // at the first character that is not a digit, so text after the port does no harm.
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
    explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<std::uint16_t>(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed socket or connect is only recorded; callers check connected() before they rely
        // on it.
        connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same descriptor twice.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    bool connected() const { return connected_; }
    bool send(const std::string& bytes) {
        // MSG_NOSIGNAL turns writing to a closed connection into an error return. The default
        // SIGPIPE would end the test process, and the slow-client test does write to connections
        // the service may have closed. A partial write counts as failure.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // True once the service has closed the connection, waiting at most capMs.
    bool closedByPeer(int capMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(capMs);
        char buffer[512];
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{fd_, POLLIN, 0};
            // Waits in slices of 50 ms so that the overall limit is checked again even when
            // nothing arrives.
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative result a broken connection; both count as
            // closed. Received bytes are discarded and the wait goes on, so an answer sent before
            // the close is not mistaken for it.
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
    // Declared before the client that refers to it, so it is built first and destroyed last.
    ManualEventLoop loop;
    CurlHttpClient client{loop};
    // Lets a loop advance keep going while the client has a transfer under way, which get()
    // depends on.
    void SetUp() override { test::pumpWhileBusy(loop, client); }

    // The body of a GET, or "ERROR <code>".
    std::string get(const std::string& url) {
        // Remains as the result if neither callback ran.
        std::string out = "no answer";
        client.get(
            url, [&](std::string body) { out = body; },
            [&](std::string, int code) { out = "ERROR " + std::to_string(code); });
        // Runs the transfer to its end without moving virtual time. The callbacks write to the
        // local `out`, so they must have run before it is returned.
        loop.advance(0);
        return out;
    }
    // Keeps empty parts and returns one more part than there are separators, so p[0] exists even
    // for an empty body. "5###u" gives "5" and "u".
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
    Service service({});
    ASSERT_GT(service.port, 0);
    const std::string body =
        get(service.url("/time.php?language=de&app=corvana&platform=ANDROID&v=1.0.1&t=5"));
    ASSERT_FALSE(body.empty());
    // Digits alone also rule out a ### separator, so a service without block options sends just
    // the time. The check for an empty body comes first because an empty string would pass this
    // one.
    EXPECT_EQ(body.find_first_not_of("0123456789"), std::string::npos) << body;
    EXPECT_GT(std::stoll(body), 1'000'000'000);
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
        // What must follow the time. The cases grow from link to message to button because the
        // service refuses a later part without the earlier ones.
        std::vector<std::string> blockParts;
    };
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
        // One more for the time. This must hold before the parts after the first are taken from
        // `p`.
        ASSERT_EQ(p.size(), c.blockParts.size() + 1) << ::testing::PrintToString(c.options);
        EXPECT_TRUE(record::parseInteger(p[0]));
        EXPECT_EQ(std::vector<std::string>(p.begin() + 1, p.end()), c.blockParts);
    }
}

TEST_F(TimeServiceToolTest, ClearBlockSendsNoneAndGarbageSendsLetters) {
    Service clear({"--clear-block"});
    const auto p = parts(get(clear.url("/time.php")));
    ASSERT_EQ(p.size(), 2u);
    // "none" is sent as ordinary text in the link's place.
    EXPECT_EQ(p[1], "none");

    Service garbage({"--garbage"});
    const std::string body = get(garbage.url("/time.php"));
    EXPECT_FALSE(body.empty());
    // Such a body leads the clock to its retry after the short delay, as the LettersThenLink case
    // of the clock's tests shows.
    EXPECT_FALSE(record::parseInteger(body)) << "the clock must find no time in " << body;
}

TEST_F(TimeServiceToolTest, OffsetShiftsTheAnswer) {
    Service plain({});
    Service ahead({"--offset", "100000"});
    const long long a = std::stoll(get(plain.url("/time.php")));
    const long long b = std::stoll(get(ahead.url("/time.php")));
    // Both read the same system clock moments apart.
    EXPECT_GE(b - a, 100000 - 5);
    // The five seconds either way absorb second boundaries and the time between the two requests.
    EXPECT_LE(b - a, 100000 + 5);
}

TEST_F(TimeServiceToolTest, BadOptionsExitWithStatusTwo) {
    // Numbers must be used up entirely, so "80x" and "12abc" fail, and 70000 exceeds the highest
    // port, 65535. A ### inside a message would be split by the receiver as two parts. The two
    // long offsets are the limits of a signed 64-bit integer.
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
        // Skips the program name, which argv already has. A case with its own --port therefore
        // passes that option a second time, after the valid one.
        argv.insert(argv.end(), args.begin() + 1, args.end());
        test::ChildProcess p(argv);
        const auto first = p.readLine();
        // A refused command line may print an error or nothing, so only a line that reports
        // listening is a failure. Stopping here also avoids waiting for a service that would not
        // exit.
        ASSERT_FALSE(first && first->find("listening") != std::string::npos)
            << ::testing::PrintToString(args);
        EXPECT_EQ(p.wait(), 2) << ::testing::PrintToString(args);
    }
}

TEST_F(TimeServiceToolTest, LogLinesEscapeControlCharacters) {
    Service service({});
    RawClient client(service.port);
    ASSERT_TRUE(client.connected());
    // ESC [ 2 J clears the screen of the terminal that shows the log.
    ASSERT_TRUE(client.send("GET /time.php?x=\x1b[2J\\ HTTP/1.1\r\nConnection: close\r\n\r\n"));
    const auto logged = service.process->readLine();
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->find('\x1b'), std::string::npos);
    // The escape byte appears as the four characters \x1b, and a real backslash is doubled, so the
    // log can tell the two apart.
    EXPECT_NE(logged->find("GET /time.php?x=\\x1b[2J\\\\ -> "), std::string::npos) << *logged;
}

TEST_F(TimeServiceToolTest, SlowAndSilentClientsNeitherStallNorKeepTheService) {
    // Short limits keep the real waiting time of this test low.
    Service service({"--header-timeout", "400", "--idle-timeout", "400"});
    ASSERT_GT(service.port, 0);
    // More clients trickling a header line each than any worker pool of the
    // past had threads, and a crowd that connects and says nothing.
    std::vector<std::unique_ptr<RawClient>> trickling, silent;
    for (int i = 0; i < 20; ++i) {
        trickling.push_back(std::make_unique<RawClient>(service.port));
        ASSERT_TRUE(trickling.back()->connected());
        // Only the request line is sent; without the empty line that ends the headers the request
        // stays incomplete.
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
        // Four rounds take 600 ms, beyond the 400 ms header limit, although each pause of 150 ms
        // is well below it.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // The result is ignored, since the service may already have closed the connection.
        for (auto& t : trickling) t->send("X-Slow: 1\r\n");
    }
    for (auto& t : trickling) EXPECT_TRUE(t->closedByPeer(10000));
    for (auto& s : silent) EXPECT_TRUE(s->closedByPeer(10000));

    // A kept-alive connection that goes idle is closed as well.
    RawClient idle(service.port);
    // HTTP/1.1 keeps a connection open unless told otherwise, so after the answer only the idle
    // limit can end it. closedByPeer reads past that answer.
    ASSERT_TRUE(idle.send("GET /time.php HTTP/1.1\r\n\r\n"));
    EXPECT_TRUE(idle.closedByPeer(10000));
}

TEST_F(TimeServiceToolTest, MalformedAndOversizedRequestsAreRefused) {
    Service service({});
    struct Case {
        const char* name;
        std::string request;
        const char* status;
    };
    // The last request never ends its headers, so it must be refused for its size alone, while it
    // is still incomplete.
    const Case cases[] = {
        {"no version", "GET /time.php\r\n\r\n", "400"},
        {"a body announced", "GET /time.php HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", "400"},
        {"chunked body", "GET /time.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "400"},
        {"other method", "POST /time.php HTTP/1.1\r\n\r\n", "405"},
        {"other version", "GET /time.php HTTP/2.0\r\n\r\n", "505"},
        {"headers too long", "GET /time.php HTTP/1.1\r\nX: " + std::string(20000, 'a'), "431"},
    };
    for (const Case& c : cases) {
        RawClient client(service.port);
        ASSERT_TRUE(client.connected());
        // Not checked, because the service may refuse and close before it has taken all the bytes.
        client.send(c.request);
        // Cases run one at a time with one request each, so the next log line belongs to this
        // case.
        const auto logged = service.process->readLine();
        ASSERT_TRUE(logged) << c.name;
        EXPECT_NE(logged->find(std::string("-> ") + c.status), std::string::npos)
            << c.name << ": " << *logged;
        // None of these requests asks for the connection to be closed; the service does so by
        // itself after refusing.
        EXPECT_TRUE(client.closedByPeer(10000)) << c.name;
    }
}

}  // namespace
}  // namespace corvana
