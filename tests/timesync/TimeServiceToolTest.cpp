// corvana-timeservice, run as a program on a free loopback port.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/RecordFormat.h"
#include "platform/ManualEventLoop.h"
#include "platform/curl/CurlHttpClient.h"
#include "support/ChildProcess.h"
#include "support/LoopbackServer.h"

namespace corvana {
namespace {

const std::string kTool = CORVANA_BINARY_DIR "/corvana-timeservice";

// The service started with those options on a port of its own choosing.
struct Service {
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

class TimeServiceToolTest : public ::testing::Test {
protected:
    ManualEventLoop loop;
    CurlHttpClient client{loop};
    void SetUp() override { test::pumpWhileBusy(loop, client); }

    // The body of a GET, or "ERROR <code>".
    std::string get(const std::string& url) {
        std::string out = "no answer";
        client.get(
            url, [&](std::string body) { out = body; },
            [&](std::string, int code) { out = "ERROR " + std::to_string(code); });
        loop.advance(0);
        return out;
    }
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

TEST_F(TimeServiceToolTest, ClearBlockSendsNoneAndGarbageSendsLetters) {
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
    const long long a = std::stoll(get(plain.url("/time.php")));
    const long long b = std::stoll(get(ahead.url("/time.php")));
    // Both read the same system clock moments apart.
    EXPECT_GE(b - a, 100000 - 5);
    EXPECT_LE(b - a, 100000 + 5);
}

TEST_F(TimeServiceToolTest, BadOptionsExitWithStatusTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{kTool, "--bogus"},
          {kTool, "--port", "70000"},
          {kTool, "--port"},
          {kTool, "--offset", "soon"},
          {kTool, "--clear-block", "--block-url", "https://x/"}}) {
        test::ChildProcess p(args);
        EXPECT_EQ(p.wait(), 2) << args[1];
    }
}

}  // namespace
}  // namespace corvana
