// The curl client against real peers on the loopback interface.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ManualEventLoop.h"
#include "platform/curl/CurlHttpClient.h"
#include "support/LoopbackServer.h"

namespace corvana {
namespace {

// Checks what the client hands to its two callbacks: a body on success, an error text with a code
// on failure. Requests go out through a manually advanced loop. The fixture's set-up ties that
// loop to the client, so one advance(0) carries a transfer to its end. start() issues a request
// and returns a record that its callbacks fill later; fetch() also advances the loop and insists
// on exactly one callback. Routes must be registered on the server before the request that needs
// them. The tests on limits build their own client or none.
struct Outcome {
    int calls = 0;
    bool ok = false;
    std::string text;  // body or error text
    int code = -1;
};

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Only the two timeouts differ from the defaults, so the body cap and the redirect limit
    // tested below are the client's own.
    static CurlHttpClient::Limits testLimits() {
        CurlHttpClient::Limits limits;
        limits.connectTimeoutMs = 2000;
        limits.totalTimeoutMs = 4000;  // a peer that stalls fails quickly
        return limits;
    }

    ManualEventLoop loop;
    test::LoopbackServer server;
    // Declared after loop because its initialiser passes loop in. Members are destroyed in reverse
    // order, so the client also goes before the loop it was built on.
    std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>(loop, testLimits());

    // Couples the loop to the client's real transfers. Without it advance(0) would not wait for
    // the sockets, and a test would have to step the pump interval itself, as the last test here
    // does.
    void SetUp() override { test::pumpWhileBusy(loop, *client); }

    // Both callbacks hold their own share of the record, so a late call still writes to live
    // memory after the test has dropped its copy.
    std::shared_ptr<Outcome> start(const std::string& url) {
        auto outcome = std::make_shared<Outcome>();
        client->get(
            url,
            [outcome](std::string body) {
                ++outcome->calls;
                outcome->ok = true;
                outcome->text = std::move(body);
            },
            [outcome](std::string error, int code) {
                ++outcome->calls;
                outcome->text = std::move(error);
                outcome->code = code;
            });
        // Results must arrive through the loop, even a refusal that needs no network, so a caller
        // can finish its own set-up after get() returns.
        EXPECT_EQ(outcome->calls, 0) << "a handler ran inside get()";
        return outcome;
    }
    Outcome fetch(const std::string& url) {
        auto outcome = start(url);
        loop.advance(0);  // waits for the transfer, then delivers its result
        // Exactly one: 0 would be a lost result, 2 a success and a failure both reported or one
        // repeated.
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_EQ(client->inFlight(), 0);
        return *outcome;
    }
};

TEST_F(CurlHttpClientTest, BodyOfSuccessArrivesWhole) {
    // Separators, a line break and non-ASCII letters have to come back byte for byte, with no
    // trimming or conversion.
    const std::string body = "1700000000###https://a.example/x?y=1###Привет, Grüße\r\n###GO";
    server.answer("/time.php", body);
    const Outcome o = fetch(server.url("/time.php?language=de&t=5"));
    EXPECT_TRUE(o.ok) << o.text;
    EXPECT_EQ(o.text, body);
    ASSERT_EQ(server.targets().size(), 1u);
    // The route is registered by path alone; the recorded target shows that the query string also
    // reached the server unchanged.
    EXPECT_EQ(server.targets()[0], "/time.php?language=de&t=5");
}

TEST_F(CurlHttpClientTest, StatusOutside200To299IsAnError) {
    struct Case {
        int status;
        bool ok;
    };
    // 300 is the first status past the accepted range. All cases reuse one path, so each answer()
    // replaces the reply before it.
    for (const Case c : {Case{200, true}, Case{204, true}, Case{203, true}, Case{500, false},
                         Case{404, false}, Case{503, false}, Case{300, false}}) {
        server.answer("/s", c.status == 204 ? "" : "body", c.status);  // 204 carries no body
        const Outcome o = fetch(server.url("/s"));
        EXPECT_EQ(o.ok, c.ok) << "status " << c.status << ": " << o.text;
        if (!c.ok) {
            EXPECT_EQ(o.code, c.status);
            // The reply's own body is dropped on failure: a 404 that carries "body" still reports
            // "HTTP status 404".
            EXPECT_EQ(o.text, "HTTP status " + std::to_string(c.status));
        }
    }
}

TEST_F(CurlHttpClientTest, BodyOverTheCapFails) {
    const std::size_t cap = client->limits().maxBodyBytes;
    ASSERT_EQ(cap, 64u * 1024u);
    server.answer("/exact", std::string(cap, 'a'));
    // The cap is inclusive: 65536 bytes pass, 65537 fail.
    server.answer("/over", std::string(cap + 1, 'a'));
    // Without a length up front, the cap is found while reading.
    server.route("/chunked", [cap](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain",
                                         [cap](size_t offset, httplib::DataSink& sink) {
                                             // Pieces of 8192 bytes go out for offsets 0 to
                                             // 131072, 17 in all, so a client that kept reading
                                             // would still reach an end. The cap is passed with
                                             // the ninth piece, at 73728 bytes.
                                             if (offset > cap * 2) {
                                                 sink.done();
                                                 return true;
                                             }
                                             const std::string piece(8192, 'b');
                                             return sink.write(piece.data(), piece.size());
                                         });
    });

    const Outcome exact = fetch(server.url("/exact"));
    EXPECT_TRUE(exact.ok);
    EXPECT_EQ(exact.text.size(), cap);
    for (const char* path : {"/over", "/chunked"}) {
        const Outcome o = fetch(server.url(path));
        EXPECT_FALSE(o.ok) << path;
        EXPECT_EQ(o.text, "response body larger than 65536 bytes") << path;
    }
}

TEST_F(CurlHttpClientTest, RefusedConnectionFails) {
    const Outcome o =
        fetch("http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/time.php");
    EXPECT_FALSE(o.ok);
    // Transport failures carry curl's own code, where a refused status carries the HTTP number.
    // The wording comes from below, so the text is only required to be non-empty.
    EXPECT_EQ(o.code, 7);  // could not connect
    EXPECT_FALSE(o.text.empty());
}

// The whole-request limit is 15 s in the game; this test shortens it to 1 s
// because curl measures it in real time.
TEST(CurlHttpClientLimits, SilentPeerHitsWholeRequestLimitShortenedToOneSecond) {
    ManualEventLoop loop;
    CurlHttpClient::Limits limits;
    // The connect limit keeps its default of 5000 ms, so the timeout seen after 1000 ms can only
    // be the whole-request one; both would report code 28.
    limits.totalTimeoutMs = 1000;
    CurlHttpClient client(loop, limits);
    test::pumpWhileBusy(loop, client);
    test::SilentListener silent;
    Outcome o;
    client.get(
        "http://127.0.0.1:" + std::to_string(silent.port()) + "/time.php",
        [&](std::string) { ++o.calls, o.ok = true; },
        [&](std::string error, int code) { ++o.calls, o.text = error, o.code = code; });
    loop.advance(0);
    EXPECT_EQ(o.calls, 1);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.code, 28);  // operation timed out
}

// Other tests lean on these values: the body cap and the three redirects are never set by the
// fixture.
TEST(CurlHttpClientLimits, DefaultsAreThoseOfAWellBehavedClient) {
    const CurlHttpClient::Limits limits;
    EXPECT_EQ(limits.connectTimeoutMs, 5000);
    EXPECT_EQ(limits.totalTimeoutMs, 15000);
    EXPECT_EQ(limits.maxBodyBytes, 65536u);
    EXPECT_EQ(limits.maxRedirects, 3);
}

TEST_F(CurlHttpClientTest, AtMostThreeRedirectsAreFollowed) {
    server.answer("/final", "arrived");
    server.route(
        "/r1", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/final"); });
    server.route("/r2",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/r1"); });
    server.route("/r3",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/r2"); });
    server.route("/r4",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/r3"); });

    // /r3 leads over /r2 and /r1 to /final, which is exactly three redirects. /r4 adds a fourth
    // and must fail although its chain ends at a valid page.
    const Outcome three = fetch(server.url("/r3"));
    EXPECT_TRUE(three.ok) << three.text;
    EXPECT_EQ(three.text, "arrived");
    const Outcome four = fetch(server.url("/r4"));
    EXPECT_FALSE(four.ok);
    EXPECT_EQ(four.code, 47);  // too many redirects
}

TEST_F(CurlHttpClientTest, RedirectToAnotherSchemeIsRefused) {
    server.route("/away", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    const Outcome o = fetch(server.url("/away"));
    EXPECT_FALSE(o.ok);
    // No line of the local file may turn up in the delivered text, whatever error is reported.
    EXPECT_EQ(o.text.find("root:"), std::string::npos);
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsLinksAreFetched) {
    // The list mixes foreign schemes with malformed input: an empty string and an http link with a
    // single slash.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "",
                            "http:/x", "javascript:alert(1)"}) {
        const Outcome o = fetch(url);
        EXPECT_FALSE(o.ok) << url;
        // Code 0 sets a refusal by the client itself apart from HTTP statuses and curl's codes
        // such as 7 or 28.
        EXPECT_EQ(o.code, 0) << url;
        EXPECT_EQ(o.text, "only http and https links are fetched") << url;
    }
    EXPECT_TRUE(server.targets().empty());
}

TEST_F(CurlHttpClientTest, SchemeIsCaseInsensitive) {
    server.answer("/t", "ok");
    const Outcome o = fetch("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/t");
    EXPECT_TRUE(o.ok) << o.text;
}

TEST_F(CurlHttpClientTest, CancelledRequestRunsNoHandler) {
    server.answer("/t", "ok");
    auto outcome = std::make_shared<Outcome>();
    const RequestId id = client->get(
        server.url("/t"), [outcome](std::string) { ++outcome->calls; },
        [outcome](std::string, int) { ++outcome->calls; });
    EXPECT_EQ(client->inFlight(), 1);
    client->cancel(id);
    // cancel() takes the request out of the count at once, before the loop runs again.
    EXPECT_EQ(client->inFlight(), 0);
    loop.advance(100);
    EXPECT_EQ(outcome->calls, 0);
    client->cancel(id);  // again: harmless
}

TEST_F(CurlHttpClientTest, ManyRequestsAtOnceAllComplete) {
    server.answer("/a", "A");
    server.answer("/b", "B", 500);
    std::vector<std::shared_ptr<Outcome>> outcomes;
    // Good and failing paths alternate, so a result delivered to the wrong request would show as a
    // wrong ok flag.
    for (int i = 0; i < 6; ++i) outcomes.push_back(start(server.url(i % 2 ? "/b" : "/a")));
    EXPECT_EQ(client->inFlight(), 6);
    // A single advance has to wait for all six transfers, not just for the first to finish.
    loop.advance(0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(outcomes[i]->calls, 1);
        EXPECT_EQ(outcomes[i]->ok, i % 2 == 0);
        if (i % 2 == 0) {
            EXPECT_EQ(outcomes[i]->text, "A");
        }
    }
}

TEST_F(CurlHttpClientTest, DestroyedClientDeliversNothing) {
    test::SilentListener silent;
    // Two kinds of pending work are covered: a transfer still waiting for its peer, and a result
    // already queued on the loop.
    auto outcome = start("http://127.0.0.1:" + std::to_string(silent.port()) + "/");
    auto second = start("ftp://x/");  // its refusal is already posted
    // The busy check was set up with the client, so it is removed first; advancing with it in
    // place would consult an object that no longer exists.
    loop.setBusyCheck({});
    client.reset();
    loop.advance(100);
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_EQ(second->calls, 0);
}

TEST_F(CurlHttpClientTest, RealLoopTimerDrivesTransfersWithoutBusyCheck) {
    // Without the busy check only the loop's own interval moves the transfer,
    // as in the application.
    loop.setBusyCheck({});
    server.answer("/t", "driven");
    auto outcome = start(server.url("/t"));
    // Loop time and real time move separately: advance() fires the pump interval, while the sleep
    // gives the sockets a real millisecond to progress. The count bounds the wait if no callback
    // arrives.
    for (int i = 0; i < 4000 && outcome->calls == 0; ++i) {
        loop.advance(client->limits().pumpIntervalMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_EQ(outcome->text, "driven");
}

}  // namespace
}  // namespace corvana
