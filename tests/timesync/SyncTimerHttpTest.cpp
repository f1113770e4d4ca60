// The clock over the real HTTP client against real peers on loopback. The
// manual loop waits for each transfer before it moves virtual time, so the
// delays of the next attempts are checked exactly.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/curl/CurlHttpClient.h"
#include "support/LoopbackServer.h"
#include "support/TestPlatform.h"
#include "timesync/AttemptTiming.h"
#include "timesync/SyncTimer.h"

namespace corvana {
namespace {

// Drives the clock's sync requests through curl to a loopback server and checks the fields it sets
// and the virtual delay before its next request. SetUp swaps the fake HTTP client for curl in the
// installed Platform and ties the loop to curl's transfers. A test scripts the server's answer
// first, then calls startClock(), then moves virtual time to reach later attempts. The
// parameterised suite covers answer formats and failing statuses, and the single tests cover the
// query string, failed connections and resynchronising.
class SyncTimerHttpTest : public test::PlatformFixture {
protected:
    static CurlHttpClient::Limits shortLimits() {
        CurlHttpClient::Limits limits;
        limits.connectTimeoutMs = 1000;
        limits.totalTimeoutMs = 1000;  // the game's 15 s, shortened: curl counts real time
        return limits;
    }

    // Declared before curl, so curl is destroyed first and the server outlives its client. The
    // loop belongs to a base class and outlives both.
    test::LoopbackServer server;
    CurlHttpClient curl{loop, shortLimits()};

    // The base SetUp installs the fake HTTP client, so curl has to be swapped in after it. A later
    // install() would bring the fake back.
    void SetUp() override {
        PlatformFixture::SetUp();
        SyncTimer::resetForTests();
        Platform p = Platform::current();
        p.http = &curl;
        Platform::install(p);
        test::pumpWhileBusy(loop, curl);
        SyncTimer::appName = "corvana";
        SyncTimer::version = "1.0.1";
        SyncTimer::platform = "ANDROID";
        SyncTimer::endpoint = server.url("/");
    }
    // The endpoint is static and would carry over into the next test in this process, so the
    // default is put back.
    void TearDown() override {
        SyncTimer::resetForTests();
        loop.setBusyCheck({});
        SyncTimer::endpoint = std::string(SyncTimer::kDefaultEndpoint);
        PlatformFixture::TearDown();
    }

    // Starts the clock and delivers the answer to its first request.
    SyncTimer& startClock() {
        SyncTimer& c = SyncTimer::sharedInstance();
        // Runs what is due now without moving virtual time, so a test can compare the clock's
        // fields and timestamps exactly.
        loop.advance(0);
        return c;
    }
    // Counts requests that reached the server. Tests that point the endpoint elsewhere count debug
    // lines instead.
    std::size_t attempts() const { return server.targets().size(); }
    void expectNextAttemptAfter(TimeMs delay) {
        test::expectNextAttemptAfter(
            loop, [this] { return attempts(); }, delay);
    }
};

TEST_F(SyncTimerHttpTest, RequestCarriesKeysInOrderOnTheWire) {
    device.language = "ru";
    SyncTimer::appName = "cor vana";
    server.answer("/time.php", "1700000000");
    startClock();
    ASSERT_EQ(attempts(), 1u);
    EXPECT_EQ(server.targets()[0],
              "/time.php?language=ru&app=cor%20vana&platform=ANDROID&v=1.0.1&t=" +
                  std::to_string(loop.wallClockMs()));
}

// The body and status go to the server; the remaining values are what the clock must show
// afterwards.
struct WireCase {
    const char* name;
    std::string body;
    int status;
    double time;
    std::string url;
    std::string button;
    TimeMs nextDelay;
};
// GoogleTest finds this by argument lookup and prints the short name instead of the whole case,
// whose body can exceed 70000 characters.
void PrintTo(const WireCase& c, std::ostream* os) {
    *os << c.name;
}

class SyncTimerOverHttp : public SyncTimerHttpTest,
                          public ::testing::WithParamInterface<WireCase> {};

TEST_P(SyncTimerOverHttp, AnswerSetsClockFieldsAndNextDelay) {
    const WireCase& c = GetParam();
    server.answer("/time.php", c.body, c.status);
    SyncTimer& clock = startClock();
    EXPECT_EQ(clock.time, c.time);
    EXPECT_EQ(clock.blockingURL, c.url);
    EXPECT_EQ(clock.blockingButton, c.button);
    expectNextAttemptAfter(c.nextDelay);
}

// Parts are separated by ###: "1700000000######m###b" gives the number, an empty link, m, and the
// button b. The delay does not follow from time being 0: a plain "0" waits 300000 ms, while
// "garbage" waits 20000 ms although its link is still taken. With status 500 or an oversized body,
// even a well-formed number and link are ignored.
INSTANTIATE_TEST_SUITE_P(
    Answers, SyncTimerOverHttp,
    ::testing::Values(
        WireCase{"OnlyNumber", "1700000000", 200, 1700000000, "", "VISIT", 300000},
        WireCase{"NumberAndLink", "1700000000###https://n.example/", 200, 1700000000,
                 "https://n.example/", "VISIT", 300000},
        WireCase{"AllParts", "1700000000###https://n.example/###Moved###GO", 200, 1700000000,
                 "https://n.example/", "GO", 300000},
        WireCase{"LettersAndLink", "garbage###https://n.example/", 200, 0, "https://n.example/",
                 "VISIT", 20000},
        WireCase{"SingleZero", "0", 200, 0, "", "VISIT", 300000},
        WireCase{"EmptySecondPart", "1700000000######m###b", 200, 1700000000, "", "b", 300000},
        WireCase{"TrailingNewline", "1700000000###none\n", 200, 1700000000, "none", "VISIT",
                 300000},
        WireCase{"ServerError", "1700000000###https://n.example/", 500, 0, "", "VISIT", 20000},
        WireCase{"NotFound", "", 404, 0, "", "VISIT", 20000},
        WireCase{"BodyOverCap", "1700000000###" + std::string(70000, 'x'), 200, 0, "", "VISIT",
                 20000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncTimerHttpTest, RefusedConnectionRetriesAfterShortDelay) {
    SyncTimer::endpoint = "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/";
    SyncTimer& clock = startClock();
    EXPECT_EQ(clock.time, 0);
    EXPECT_TRUE(debugContains("SyncTimer->sync"));
    // Each failed attempt leaves one debug line; the next one comes at 20 s.
    const std::size_t lines = debugLines.size();
    loop.advance(SyncTimer::shortSyncTimeoutDelay - 1);
    EXPECT_EQ(debugLines.size(), lines);
    loop.advance(1);
    EXPECT_GT(debugLines.size(), lines) << "no second attempt at 20000 ms";
}

TEST_F(SyncTimerHttpTest, SilentServiceHitsTheShortenedLimitAndRetries) {
    test::SilentListener silent;
    SyncTimer::endpoint = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
    SyncTimer& clock = startClock();
    EXPECT_EQ(clock.time, 0);
    // 28 is libcurl's code for an operation that timed out, here after the 1000 ms of real time
    // set in shortLimits().
    EXPECT_TRUE(debugContains("(28)")) << "the request did not end by its time limit";
    EXPECT_EQ(curl.inFlight(), 0);
    const std::size_t lines = debugLines.size();
    loop.advance(SyncTimer::shortSyncTimeoutDelay - 1);
    EXPECT_EQ(debugLines.size(), lines);
    loop.advance(1);  // the next attempt meets the same silence
    EXPECT_GT(debugLines.size(), lines) << "no second attempt at 20000 ms";
}

// Time counts seconds: 1000 plus 300000 ms gives 1300, just as the second attempt fails. That
// failure neither clears the time nor shortens the wait to 20 s, so the next attempt comes at
// 1600.
TEST_F(SyncTimerHttpTest, FailureWhileSynchronisedKeepsCountingAndWaitsLong) {
    server.answer("/time.php", "1000");
    SyncTimer& clock = startClock();
    ASSERT_EQ(clock.time, 1000);
    server.answer("/time.php", "oops", 500);
    loop.advance(SyncTimer::longSyncTimeoutDelay);
    EXPECT_EQ(clock.time, 1300);
    expectNextAttemptAfter(SyncTimer::longSyncTimeoutDelay);
    EXPECT_EQ(clock.time, 1600);
}

TEST_F(SyncTimerHttpTest, ActivationResynchronisesAtOnce) {
    server.answer("/time.php", "1000");
    SyncTimer& clock = startClock();
    // Stays far below the 300000 ms delay, so the second request counted at the end comes from the
    // activation.
    loop.advance(5000);
    server.answer("/time.php", "2000");
    clock.onActivate();
    // Activation clears the time at once; the new value arrives when the loop runs.
    EXPECT_EQ(clock.time, 0);
    loop.advance(0);
    EXPECT_EQ(clock.time, 2000);
    EXPECT_EQ(attempts(), 2u);
}

}  // namespace
}  // namespace corvana
