// The clock's logic on virtual time with a scripted HTTP peer.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/BlockText.h"
#include "support/TestPlatform.h"
#include "timesync/AttemptTiming.h"
#include "timesync/SyncTimer.h"

namespace corvana {

// Reaches the private constructor, as any code other than sharedInstance()
// would have to.
struct SyncTimerTestAccess {
    // The constructor is expected to throw, so `other` never becomes a complete object. A normal
    // return means the refusal did not happen, and the calling test reports that as a failure.
    static void constructDirectly() { SyncTimer other; }
};

namespace {

const std::string kInitialMessage =
    "SORRY! This app is no longer supported. \r\nPlease visit our new application!";

// Each test starts without a clock. The first clock() call creates it and sends its first request,
// so language, endpoint and platform changes must come before that call. Answers are then scripted
// through `http`, and time moves only when a test advances `loop`.
class SyncTimerTest : public test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The settings below are static and outlive a test, and some tests overwrite them. Each
        // set-up therefore drops the old clock and assigns all four again.
        SyncTimer::resetForTests();
        SyncTimer::appName = "corvana";
        SyncTimer::version = "1.0.1";
        SyncTimer::platform = "ANDROID";
        SyncTimer::endpoint = "http://127.0.0.1:8765/";
    }
    void TearDown() override {
        // A reset cancels the clock's timers and pending request. It comes before the base
        // tear-down because those live in the fixture's loop and HTTP peer.
        SyncTimer::resetForTests();
        SyncTimer::endpoint = std::string(SyncTimer::kDefaultEndpoint);
        PlatformFixture::TearDown();
    }
    SyncTimer& clock() { return SyncTimer::sharedInstance(); }
    std::size_t requestCount() const { return http.requests().size(); }

    // The helper moves the loop on by `delay` while it checks, so counted time grows with it and
    // the awaited attempt is pending afterwards. RequestFailureDelayDependsOnSynchronisation
    // relies on both: it answers that attempt next and sees the time go from 1300 to 1600.
    void expectNextAttemptAfter(TimeMs delay) {
        test::expectNextAttemptAfter(
            loop, [this] { return requestCount(); }, delay);
    }
};

TEST_F(SyncTimerTest, FirstUseStartsClockAndRequestsAtOnceWithKeysInOrder) {
    device.language = "de";
    EXPECT_FALSE(SyncTimer::exists());
    SyncTimer& c = clock();
    EXPECT_TRUE(SyncTimer::exists());
    EXPECT_EQ(&c, &SyncTimer::sharedInstance());
    EXPECT_EQ(c.time, 0);
    EXPECT_EQ(c.blockingURL, "");
    EXPECT_EQ(c.blockingMessage, kInitialMessage);
    EXPECT_EQ(c.blockingButton, "VISIT");
    ASSERT_EQ(requestCount(), 1u);
    // The expected `t` can be computed after the request was sent because the loop has not been
    // advanced since.
    EXPECT_EQ(http.requests()[0].url,
              "http://127.0.0.1:8765/time.php?language=de&app=corvana&platform=ANDROID"
              "&v=1.0.1&t=" +
                  std::to_string(loop.wallClockMs()));
    SyncTimer::sharedInstance();
    EXPECT_EQ(requestCount(), 1u) << "a later use must not start another clock";
}

TEST_F(SyncTimerTest, QueryValuesAreUrlEncodedAndEndpointGetsItsSlash) {
    SyncTimer::endpoint = "https://time.example:9000/svc";
    SyncTimer::appName = "my app&v=2";
    // These characters would change meaning or be invalid if sent raw: a plus can be read as a
    // space in a query, and ü goes out as its two UTF-8 bytes, %C3%BC.
    SyncTimer::version = "1.0+beta/ü";
    device.language = "pt-BR";
    clock();
    ASSERT_EQ(requestCount(), 1u);
    // `t` is the last key and varies with the clock, so the comparison stops just before it.
    EXPECT_EQ(http.requests()[0].url.substr(0, http.requests()[0].url.find("&t=")),
              "https://time.example:9000/svc/time.php?language=pt-BR&app=my%20app%26v%3D2"
              "&platform=ANDROID&v=1.0%2Bbeta%2F%C3%BC");
}

TEST_F(SyncTimerTest, OtherCreationIsRefusedWithItsTexts) {
    // The refusal must not depend on whether the shared clock exists, so it is tried before and
    // after its creation. Only the clock() call in the second pass may send a request, hence the
    // single request at the end.
    for (bool instanceExists : {false, true}) {
        if (instanceExists) clock();
        // Without this the line logged in the first pass would satisfy the check in the second.
        debugLines.clear();
        try {
            SyncTimerTestAccess::constructDirectly();
            ADD_FAILURE() << "creation outside sharedInstance() was accepted";
        } catch (const std::logic_error& e) {
            // The exception carries a shorter text than the log line, which adds the hint to use
            // sharedInstance. Both are compared with their exact spelling.
            EXPECT_STREQ(e.what(), "Incorrect singletone SyncTimer initializing");
        }
        EXPECT_TRUE(
            debugContains("Incorrect singletone SyncTimer initializing. Use sharedInstance."));
    }
    EXPECT_EQ(requestCount(), 1u);
}

// One response body and the complete state the clock must show after it.
struct ResponseCase {
    const char* name;
    std::string body;
    double time;
    std::string url;
    std::string message;
    std::string button;
    // 300000 ms when the body starts with a number, 20000 ms when no number could be read.
    TimeMs nextDelay;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of its bytes.
void PrintTo(const ResponseCase& c, std::ostream* os) {
    *os << c.name;
}

// SyncTimerTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SyncTimerResponse : public SyncTimerTest,
                          public ::testing::WithParamInterface<ResponseCase> {};

TEST_P(SyncTimerResponse, AppliesPartsAndSchedulesNextAttempt) {
    const ResponseCase& c = GetParam();
    clock();
    ASSERT_TRUE(http.respondLast(c.body));
    EXPECT_EQ(clock().time, c.time);
    EXPECT_EQ(clock().blockingURL, c.url);
    EXPECT_EQ(clock().blockingMessage, c.message);
    EXPECT_EQ(clock().blockingButton, c.button);
    expectNextAttemptAfter(c.nextDelay);
}

// Bodies are split at `###`: "1700000000######Moved###GO" gives the number, an empty link, "Moved"
// and "GO". The number may have leading blanks, a sign and a tail, so "  +42 seconds" is 42. "0"
// is a valid time and gets the long delay, although 0 is also the value before synchronisation.
// "-x###none" has no digits, so the time stays 0 and the short delay applies, yet its link part is
// still taken over.
INSTANTIATE_TEST_SUITE_P(
    Bodies, SyncTimerResponse,
    ::testing::Values(
        ResponseCase{"OnlyNumber", "1700000000", 1700000000, "", kInitialMessage, "VISIT", 300000},
        ResponseCase{"NumberAndLink", "1700000000###https://new.example/app", 1700000000,
                     "https://new.example/app", kInitialMessage, "VISIT", 300000},
        ResponseCase{"LettersThenLink", "abc###https://new.example/app", 0,
                     "https://new.example/app", kInitialMessage, "VISIT", 20000},
        ResponseCase{"SingleZero", "0", 0, "", kInitialMessage, "VISIT", 300000},
        ResponseCase{"EmptySecondPart", "1700000000######Moved###GO", 1700000000, "", "Moved", "GO",
                     300000},
        ResponseCase{"LeadingBlanksSignAndTail", "  +42 seconds", 42, "", kInitialMessage, "VISIT",
                     300000},
        ResponseCase{"NegativeNumber", "-7", -7, "", kInitialMessage, "VISIT", 300000},
        ResponseCase{"SignWithoutDigits", "-x###none", 0, "none", kInitialMessage, "VISIT", 20000},
        ResponseCase{"EmptyBody", "", 0, "", kInitialMessage, "VISIT", 20000},
        ResponseCase{"PartsAfterFourthIgnored", "5###u###m###b###extra###more", 5, "u", "m", "b",
                     300000},
        ResponseCase{"NoneKeptAsText", "9###none", 9, "none", kInitialMessage, "VISIT", 300000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncTimerTest, InvalidTimeFailureIsLoggedWithWholeResponse) {
    clock();
    // The log must hold the whole body, including the parts after the one that failed to parse.
    http.respondLast("garbage###x");
    EXPECT_TRUE(debugContains("Incorrect time format: garbage###x"));
}

// Before any successful answer a failed request is retried after the short delay. Once the clock
// is synchronised, a failure keeps the counted time and waits the long delay.
TEST_F(SyncTimerTest, RequestFailureDelayDependsOnSynchronisation) {
    clock();
    ASSERT_TRUE(http.failLast("Connection refused", 7));
    EXPECT_EQ(clock().time, 0);
    expectNextAttemptAfter(SyncTimer::shortSyncTimeoutDelay);

    ASSERT_TRUE(http.respondLast("1000"));
    loop.advance(SyncTimer::longSyncTimeoutDelay);  // 300 ticks pass, then the next attempt
    EXPECT_EQ(clock().time, 1300);
    ASSERT_TRUE(http.failLast("Timeout was reached", 28));
    EXPECT_EQ(clock().time, 1300) << "a failure keeps the counted time";
    expectNextAttemptAfter(SyncTimer::longSyncTimeoutDelay);
    EXPECT_EQ(clock().time, 1600);
}

TEST_F(SyncTimerTest, TickCountsAndCallsOnTickOnlyWhileSynchronised) {
    int ticks = 0;
    clock().onTick = [&] { ++ticks; };
    // No answer has arrived, so five seconds bring neither a tick nor counted time.
    loop.advance(5000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(clock().time, 0);

    http.respondLast("100");
    loop.advance(3000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clock().time, 103);

    // A success replaces the counted time.
    loop.advance(SyncTimer::longSyncTimeoutDelay - 3000);
    // The previous advance completed the long delay, so a new request is pending. By then the
    // clock has counted 300 ticks from 100 to 400, and the answer sets it back to 50 instead of
    // adding to it.
    http.respondLast("50");
    EXPECT_EQ(clock().time, 50);
}

TEST_F(SyncTimerTest, ErrorInOnTickIsLoggedAndClockGoesOn) {
    int calls = 0;
    clock().onTick = [&] {
        ++calls;
        // The error is thrown on every tick. Two calls and a time of 102 show that it stops
        // neither the counting nor the following tick.
        throw std::runtime_error("page fell over");
    };
    http.respondLast("100");
    loop.advance(2000);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(clock().time, 102);
    EXPECT_TRUE(debugContains("page fell over"));
}

TEST_F(SyncTimerTest, ActivationDropsTimeAndSynchronisesAtOnce) {
    int ticks = 0;
    clock().onTick = [&] { ++ticks; };
    http.respondLast("100");
    loop.advance(1000);
    ASSERT_EQ(ticks, 1);

    clock().onActivate();
    EXPECT_EQ(clock().time, 0);
    EXPECT_EQ(requestCount(), 2u) << "activation synchronises at once";
    // The second request stays unanswered here. The timer set by the first answer would have fired
    // 299000 ms into this advance, so an unchanged request count shows that activation cancelled
    // it.
    loop.advance(SyncTimer::longSyncTimeoutDelay);
    EXPECT_EQ(ticks, 1) << "no onTick until the next successful answer";
    EXPECT_EQ(requestCount(), 2u) << "the old re-synchronisation was cancelled";

    http.respondLast("500");
    // One tick after the answer 500 gives 501, and onTick, assigned before the activation, is
    // still in place.
    loop.advance(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(clock().time, 501);
}

TEST_F(SyncTimerTest, ResponsesOfOverlappingAttemptsKeepOneChain) {
    clock();
    // The ids are kept so that the two requests can be answered in reverse order, which
    // respondLast cannot do.
    const RequestId first = http.requests()[0].id;
    clock().onActivate();  // a second attempt while the first is under way
    ASSERT_EQ(requestCount(), 2u);
    const RequestId second = http.requests()[1].id;
    EXPECT_FALSE(http.requests()[0].cancelled) << "an attempt under way is not cancelled";

    http.respond(second, "200");
    loop.advance(1000);
    // By now the second answer has set the time to 200 and planned its own next attempt. The late
    // answer must replace both: the time becomes 100 and the long delay starts again from here.
    http.respond(first, "100");  // the late answer is handled like any other
    EXPECT_EQ(clock().time, 100);
    expectNextAttemptAfter(SyncTimer::longSyncTimeoutDelay);
    // The third attempt remains unanswered, so another request in this period could only come from
    // a leftover second chain.
    loop.advance(SyncTimer::longSyncTimeoutDelay);
    EXPECT_EQ(requestCount(), 3u) << "one chain of attempts, not two";
}

TEST_F(SyncTimerTest, ResponseKeepsBlockFieldsForTheProcess) {
    clock();
    http.respondLast("1###https://a.example###Moved###GO");
    loop.advance(SyncTimer::longSyncTimeoutDelay);
    // An answer with only a number leaves link, message and button as the earlier answer set them.
    http.respondLast("2");
    EXPECT_EQ(clock().blockingURL, "https://a.example");
    EXPECT_EQ(clock().blockingMessage, "Moved");
    EXPECT_EQ(clock().blockingButton, "GO");
}

TEST_F(SyncTimerTest, BlockTextsFromServiceAreCleaned) {
    clock();
    const std::string longUrl = "https://a.example/" + std::string(3000, 'x');
    // The single # before the 1 does not split the body; only ### does. Tab, bell, escape and
    // single # are removed, while the printable rest of the escape sequence, "[31m", stays. The
    // message keeps its line break and the button loses its own.
    http.respondLast("1###" + longUrl + "###Line one\r\nLine\ttwo\x07 #1###\nGO\x1b[31m#");
    EXPECT_EQ(clock().blockingURL, blocktext::kInertUrl) << "a cut link would be another link";
    EXPECT_EQ(clock().blockingMessage, "Line one\r\nLinetwo 1");
    EXPECT_EQ(clock().blockingButton, "GO[31m");
}

struct CleanCase {
    const char* name;
    // May hold invalid UTF-8 or a zero byte. A value with a zero byte needs an explicit length, as
    // the string constructor would otherwise stop there; in ControlsDropped it is 8, with U+0085
    // taking two bytes.
    std::string raw;
    // Counts characters that are kept, not bytes and not dropped characters.
    std::size_t max;
    bool keepLineBreaks;
    std::string expected;
};
void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockTextCleaning : public ::testing::TestWithParam<CleanCase> {};

TEST_P(BlockTextCleaning, Cleans) {
    const CleanCase& c = GetParam();
    EXPECT_EQ(blocktext::clean(
                  c.raw, c.max,
                  c.keepLineBreaks ? blocktext::LineBreaks::Keep : blocktext::LineBreaks::Drop),
              c.expected);
}

// Limits are applied after dropping and by whole characters: "##ab" with limit 2 stays "ab", and
// two Cyrillic letters take four bytes. For invalid UTF-8 only the broken bytes go, so the "("
// after a lone \xc3 survives. The overlong form \xc0\xaf is removed, not decoded to a slash.
INSTANTIATE_TEST_SUITE_P(
    Texts, BlockTextCleaning,
    ::testing::Values(CleanCase{"Plain", "VISIT", 64, false, "VISIT"},
                      CleanCase{"HashDropped", "a#b##c", 64, false, "abc"},
                      CleanCase{"LineBreaksKeptInMessage", "a\r\nb\n", 64, true, "a\r\nb\n"},
                      CleanCase{"LineBreaksDroppedElsewhere", "a\r\nb", 64, false, "ab"},
                      CleanCase{"ControlsDropped",
                                std::string("a\0b\x7f"
                                            "c\u0085d",
                                            8),
                                64, true, "abcd"},
                      CleanCase{"CutCountsCharactersNotBytes", "ÜÜÜÜ", 3, false, "ÜÜÜ"},
                      CleanCase{"CutNeverSplitsCyrillic", "Привет", 2, false, "Пр"},
                      CleanCase{"FourByteCharacterCountsOnce", "a\U0001F600b", 2, false,
                                "a\U0001F600"},
                      CleanCase{"InvalidBytesDropped", "a\xff\xc3(b\xe2\x82", 64, false, "a(b"},
                      CleanCase{"OverlongFormDropped", "a\xc0\xafz", 64, false, "az"},
                      CleanCase{"DroppedCharactersDoNotCount", "##ab", 2, false, "ab"},
                      CleanCase{"Empty", "", 64, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A link is cut at its first #, whereas clean() would only drop the sign and join "next" and
// "part" into another path. A link that is too long is replaced as a whole, since a shortened one
// would lead elsewhere.
TEST(BlockLinkCleaning, KeepsTheLinksMeaning) {
    // The prefix has 18 characters, so this link is exactly kMaxUrlChars long. One more character
    // makes it inert, but a fragment does not count because it is removed before the length is
    // checked.
    const std::string atLimit =
        "https://a.example/" + std::string(blocktext::kMaxUrlChars - 18, 'x');
    const struct {
        std::string raw;
        std::string expected;
    } cases[] = {
        {"https://example.org/next#part", "https://example.org/next"},
        {"https://example.org/next?a=1#part#more", "https://example.org/next?a=1"},
        {"https://example.org/%23not-a-fragment", "https://example.org/%23not-a-fragment"},
        {"https://example.org/\x07"
         "bell",
         "https://example.org/bell"},
        {atLimit, atLimit},
        {atLimit + "y", std::string(blocktext::kInertUrl)},
        {atLimit + "#a fragment beyond the limit", atLimit},
        {"#only-a-fragment", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(blocktext::cleanUrl(c.raw), c.expected) << c.raw;
}

TEST(SyncTimerEndpoint, OptionThenEnvironmentThenDefault) {
    EXPECT_EQ(SyncTimer::chooseEndpoint("http://a:1/", "http://b:2/"), "http://a:1/");
    EXPECT_EQ(SyncTimer::chooseEndpoint(nullptr, "http://b:2/"), "http://b:2/");
    // An empty option or environment value counts as not given, so the choice falls through to the
    // next source.
    EXPECT_EQ(SyncTimer::chooseEndpoint("", "http://b:2/"), "http://b:2/");
    EXPECT_EQ(SyncTimer::chooseEndpoint(nullptr, ""), "http://127.0.0.1:8765/");
    EXPECT_EQ(SyncTimer::chooseEndpoint(nullptr, nullptr), "http://127.0.0.1:8765/");
}

// A client whose start of a request raises an error.
class ThrowingHttp : public HttpClient {
public:
    RequestId get(const std::string&, std::function<void(std::string)>,
                  std::function<void(std::string, int)>) override {
        ++calls;
        // The error leaves get() directly and neither callback is called, so the clock has to turn
        // the exception into a failed attempt itself.
        throw std::runtime_error("no sockets left");
    }
    // Nothing to cancel, since get() never hands out an id.
    void cancel(RequestId) override {}
    int inFlight() const override { return 0; }
    int calls = 0;
};

TEST_F(SyncTimerTest, ErrorStartingRequestIsAFailure) {
    ThrowingHttp throwing;
    Platform p = Platform::current();
    p.http = &throwing;
    // Installed before clock(), because creating the clock already sends the first request.
    Platform::install(p);
    clock();
    EXPECT_EQ(throwing.calls, 1);
    EXPECT_TRUE(debugContains("no sockets left"));
    loop.advance(SyncTimer::shortSyncTimeoutDelay);
    EXPECT_EQ(throwing.calls, 2);
    // `throwing` is destroyed at the end of this body, before TearDown runs, so the clock is
    // dropped while its client still exists.
    SyncTimer::resetForTests();
}

TEST_F(SyncTimerTest, MissingHttpClientRetriesWithoutCrash) {
    Platform p = Platform::current();
    p.http = nullptr;
    Platform::install(p);
    SyncTimer& c = clock();
    // Long enough for repeated attempts, each of which finds no client. The time stays 0 and the
    // failure shows up in the log.
    loop.advance(SyncTimer::shortSyncTimeoutDelay * 3);
    EXPECT_EQ(c.time, 0);
    EXPECT_TRUE(debugContains("SyncTimer->sync"));
}

TEST_F(SyncTimerTest, ResetCancelsTimersAndRequests) {
    int ticks = 0;
    clock().onTick = [&] { ++ticks; };
    http.respondLast("10");
    loop.advance(SyncTimer::longSyncTimeoutDelay);  // a request is now pending
    ASSERT_NE(http.lastPending(), nullptr);
    // Compared with itself later, so the test does not depend on how many ticks the long delay
    // produced.
    const int before = ticks;
    SyncTimer::resetForTests();
    // Unlike activation, a reset also cancels the request under way.
    EXPECT_TRUE(http.requests().back().cancelled);
    loop.advance(5000);
    EXPECT_EQ(ticks, before);
    // Checked through exists(), since clock() would create a new clock.
    EXPECT_FALSE(SyncTimer::exists());
}

}  // namespace
}  // namespace corvana
