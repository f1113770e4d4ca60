/*
 * Tests the notification schedule that is kept in a file, with a loop whose clock moves only when
 * a test advances it. Each AppRun stands for one process, and runs over the same directory share
 * nothing but that file. A notification that falls due while a run is going reaches the received
 * handler; one that fell due between runs reaches the tapped handler when the next run starts.
 * Damaged files must leave a working facility and a debug line, which the fixture collects.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/native/FileNotifications.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

constexpr TimeMs kStartMs = 1'700'000'000'000;  // Unix seconds 1700000000
// The same instant in the unit of the due times: the schedule counts in seconds, the loop in
// milliseconds.
constexpr std::int64_t kStart = 1'700'000'000;

LocalNotification weekly(std::int64_t id, std::int64_t first, const std::string& chips) {
    LocalNotification n;
    n.id = id;
    n.firstTimeSec = first;
    // Seven days of 86400 seconds; an interval of 0 would make it a one-off.
    n.intervalSec = 604800;
    n.title = "The bonus is ready!";
    n.body = "Click to get bonus chips";
    n.action = "OK";
    n.payload["chips"] = chips;
    n.soundName = "empty.wav";
    return n;
}

// One run of the application: a loop at some wall-clock time and the facility
// over the shared data directory.
struct AppRun {
    ManualEventLoop loop;
    // Declared after the loop because it is built on it and has to be destroyed before it.
    FileNotifications facility;
    std::vector<std::string> received, tapped;

    AppRun(const std::string& dir, TimeMs wallMs) : loop(wallMs), facility(loop, dir) {}
    void start() {
        ASSERT_TRUE(facility.initialise());
        ASSERT_TRUE(facility.registerHandlers(
            [this](const LocalNotification& n) { received.push_back(n.payload.at("chips")); },
            [this](const LocalNotification& n) { tapped.push_back(n.payload.at("chips")); }));
        // Runs what registering has queued, so a test can look at the tapped list straight after
        // start().
        loop.runPending();
    }
};

class FileNotificationsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::vector<std::string> debugLines;
    // The sink is process-wide and captures this fixture, so the former one is kept and put back
    // in the destructor.
    debug::Sink oldSink =
        debug::setSink([this](std::string_view l) { debugLines.emplace_back(l); });
    ~FileNotificationsTest() override { debug::setSink(oldSink); }
};

TEST_F(FileNotificationsTest, TheScheduleOutlivesTheProcessAndReplacesByIdentifier) {
    {
        // The enclosing block ends this run before the next one reads the directory.
        AppRun run(dir.path(), kStartMs);
        run.start();
        run.facility.schedule(weekly(1, kStart + 100, "1000"));
        run.facility.schedule(weekly(2, kStart + 200, "2000"));
        run.facility.schedule(weekly(1, kStart + 300, "1500"));  // same id: replaced
    }
    AppRun next(dir.path(), kStartMs + 10'000);
    next.start();
    ASSERT_EQ(next.facility.entries().size(), 2u);
    // Replacing removes the old entry and appends the new one, so identifier 1 now comes after 2.
    EXPECT_EQ(next.facility.entries()[0].notification.id, 2);
    const LocalNotification& n = next.facility.entries()[1].notification;
    EXPECT_EQ(n.id, 1);
    EXPECT_EQ(n.firstTimeSec, kStart + 300);
    EXPECT_EQ(n.intervalSec, 604800);
    EXPECT_EQ(n.title, "The bonus is ready!");
    EXPECT_EQ(n.payload.at("chips"), "1500");
    EXPECT_EQ(n.soundName, "empty.wav");
    // Only ten seconds have passed, and the earliest entry is due after 200.
    EXPECT_TRUE(next.received.empty());
    EXPECT_TRUE(next.tapped.empty());

    next.facility.cancelAll();
    // The cancellation must have reached the file, since this run knows the schedule only from
    // there.
    AppRun third(dir.path(), kStartMs + 20'000);
    third.start();
    EXPECT_TRUE(third.facility.entries().empty());
}

TEST_F(FileNotificationsTest, DeliversWhatFallsDueWhileRunningOncePerRepetition) {
    AppRun run(dir.path(), kStartMs);
    run.start();
    run.facility.schedule(weekly(1, kStart + 5, "1000"));
    LocalNotification once = weekly(2, kStart + 8, "7");
    once.intervalSec = 0;
    run.facility.schedule(once);

    // Four seconds in, before both due times of 5 and 8; the next advance goes to 9 and passes
    // both.
    run.loop.advance(4000);
    EXPECT_TRUE(run.received.empty());
    run.loop.advance(5000);
    EXPECT_EQ(run.received, (std::vector<std::string>{"1000", "7"}));
    ASSERT_EQ(run.facility.entries().size(), 1u) << "a one-off notification is used up";
    // The next time is counted from the due time, not from the delivery at second 9, so the weekly
    // rhythm does not drift.
    EXPECT_EQ(run.facility.entries()[0].nextDueSec, kStart + 5 + 604800);
    // Now at 604809 seconds, past the repetition at 604805: one more delivery on top of the two.
    run.loop.advance(604800 * 1000LL);
    EXPECT_EQ(run.received.size(), 3u);
    EXPECT_TRUE(run.tapped.empty());
}

TEST_F(FileNotificationsTest, OneThatFellDueWhileClosedArrivesAsTappedAtLaunch) {
    {
        AppRun run(dir.path(), kStartMs);
        run.start();
        run.facility.schedule(weekly(1, kStart + 100, "1000"));
        run.facility.schedule(weekly(2, kStart + 200, "2000"));
    }
    // Closed for two weeks and a bit: both fell due, the later one (Friday) wins.
    AppRun later(dir.path(), (kStart + 2 * 604800 + 250) * 1000);
    later.start();
    // The latest repetitions fell 150 and 50 seconds before this start. Several missed ones still
    // give a single tap, with the payload of the last.
    EXPECT_EQ(later.tapped, std::vector<std::string>{"2000"});
    EXPECT_TRUE(later.received.empty());
    // Both entries have moved on to their first repetition after the launch, 100 and 200 seconds
    // into the third interval's end.
    for (const auto& entry : later.facility.entries())
        EXPECT_GT(entry.nextDueSec, kStart + 2 * 604800 + 250);
    later.loop.advance(10'000);
    EXPECT_TRUE(later.received.empty()) << "the missed repetitions are not delivered again";
}

TEST_F(FileNotificationsTest, ADamagedScheduleIsDroppedWithADebugLine) {
    // Text that is no JSON, an entry without identifier or first time, and an array where an
    // object is expected.
    for (const std::string content : {"{not json", "{\"notifications\": [{\"title\": 1}]}", "[]"}) {
        SCOPED_TRACE(content);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the run opens it.
        std::ofstream(dir.file("notifications.json")) << content;
        AppRun run(dir.path(), kStartMs);
        run.start();
        EXPECT_TRUE(run.facility.entries().empty());
        EXPECT_FALSE(debugLines.empty());
        EXPECT_NE(debugLines.back().find("notifications.json"), std::string::npos);
        // Dropping the damaged schedule leaves the facility usable.
        EXPECT_TRUE(run.facility.schedule(weekly(1, kStart + 1, "5")));
        debugLines.clear();
    }
}

TEST_F(FileNotificationsTest, WithoutADataDirectoryNothingCanBeRegistered) {
    AppRun run(dir.file("missing"), kStartMs);
    // The folder is never created, so initialise() fails, and the later calls refuse by returning
    // false.
    EXPECT_FALSE(run.facility.initialise());
    EXPECT_FALSE(run.facility.registerHandlers({}, {}));
    EXPECT_FALSE(run.facility.schedule(weekly(1, kStart, "1")));
    EXPECT_FALSE(debugLines.empty());
}

TEST_F(FileNotificationsTest, DeliverNowHandsTheScheduledNotificationToTheReceivedHandler) {
    AppRun run(dir.path(), kStartMs);
    EXPECT_FALSE(run.facility.deliverNow("1500"));
    run.start();
    // Not due for another 600 seconds: deliverNow looks for the chips text and ignores the due
    // time.
    ASSERT_TRUE(run.facility.schedule(weekly(7, kStart + 600, "1500")));
    EXPECT_TRUE(run.facility.deliverNow("1500"));
    EXPECT_FALSE(run.facility.deliverNow("99")) << "no scheduled notification carries 99";
    // The loop has not run since, so the handler was called within deliverNow itself.
    EXPECT_EQ(run.received, std::vector<std::string>{"1500"});
}

TEST_F(FileNotificationsTest, AHostileScheduleEndsWithADebugLineNeverAHangOrACrash) {
    const std::string good =
        R"({"id": 1, "firstTimeSec": 1700000600, "intervalSec": 604800, "payload": {"chips": "5"}})";
    const auto withEntry = [](const std::string& entry) {
        return R"({"notifications": [)" + entry + "]}";
    };
    struct Case {
        const char* name;
        // Creates whatever stands at the schedule's path, which need not be a regular file.
        std::function<void(const std::string& path)> make;
        std::size_t kept;  // entries read back
    };
    const auto text = [](std::string content) {
        // The content is captured by value because the returned function runs later, in the loop
        // over the cases.
        return [content](const std::string& path) { std::ofstream(path) << content; };
    };
    std::string many;
    for (int n = 0; n < 200; ++n) many += (n ? "," : "") + good;
    // Each case aims at one way to hang or crash: opening a FIFO without a writer blocks by
    // default, deep nesting can exhaust the stack of a recursive parser, 1.7e25 does not fit 64
    // bits, and adding to times at the bounds would overflow.
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, 0},
        {"a folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }, 0},
        {"larger than its bound", text(std::string(FileNotifications::kMaxFileBytes + 1, ' ')), 0},
        {"nested deeper than its bound", text(std::string(300000, '[')), 0},
        {"a first time that is a huge real",
         text(withEntry(R"({"id": 1, "firstTimeSec": 1.7e25, "intervalSec": 604800})")), 0},
        {"times at the 64-bit bounds",
         text(withEntry(R"({"id": 1, "firstTimeSec": -9223372036854775808, "intervalSec": )"
                        R"(9223372036854775807, "nextDueSec": -9223372036854775808})")),
         0},
        {"a negative interval",
         text(withEntry(R"({"id": 1, "firstTimeSec": 1700000600, "intervalSec": -5})")), 0},
        // Texts of the wrong kind read as empty; the notification itself is sound.
        {"texts of the wrong kinds",
         text(withEntry(R"({"id": 1, "firstTimeSec": 1700000600, "title": 5, "payload": [1]})")),
         1},
        {"more notifications than its bound", text(R"({"notifications": [)" + many + "]}"),
         FileNotifications::kMaxEntries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a FIFO or directory left at the path does not get in the
        // way of the next.
        test::TempDir folder;
        c.make(folder.file(FileNotifications::kFileName));
        debugLines.clear();
        AppRun run(folder.path(), kStartMs);
        run.start();
        EXPECT_EQ(run.facility.entries().size(), c.kept);
        // The only case that keeps exactly one entry is the sound one; a list cut at its bound is
        // reported although entries remain.
        if (c.kept != 1) {
            EXPECT_FALSE(debugLines.empty()) << "the damage is reported";
        }
        // Time runs on: every due time stays in bounds, the checks go on.
        run.loop.advance(8LL * 86400 * 1000);
        for (const auto& entry : run.facility.entries()) EXPECT_GT(entry.nextDueSec, kStart);
    }
}

}  // namespace
}  // namespace corvana
