/*
 * Runs named intervals and time-outs on the test loop's clock and counts which functions were
 * called. Intervals and time-outs keep their names apart, and adding a name again within one kind
 * replaces the earlier timer. Between hold and release nothing runs; time-outs that fell due wait
 * and run at the release, while missed interval ticks are lost. Removing a name or clearing
 * everything also drops work that is waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/IntervalsHolder.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

class IntervalsHolderTest : public PlatformFixture {
protected:
    IntervalsHolder timers;
};

TEST_F(IntervalsHolderTest, ReAddingANameReplacesTheTimerOfThatKind) {
    int first = 0, second = 0;
    timers.addInterval("TakeWin", 40, [&] { ++first; });
    timers.addInterval("TakeWin", 40, [&] { ++second; });
    loop.advance(400);
    EXPECT_EQ(first, 0);
    // 400 ms at one tick per 40 ms gives 10, all of them to the second function.
    EXPECT_EQ(second, 10);
    EXPECT_EQ(timers.intervalCount(), 1u);

    int a = 0, b = 0;
    timers.addTimeout("InitSpin", 500, [&] { ++a; });
    loop.advance(300);
    // The first time-out was due at 500 ms. Replaced at 300, the new one is due at 800, so nothing
    // has run at 799.
    timers.addTimeout("InitSpin", 500, [&] { ++b; });
    loop.advance(499);
    EXPECT_EQ(a + b, 0);  // the replacement runs from its own start
    loop.advance(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(IntervalsHolderTest, HeldTimersWaitAndGoOnInTheOrderTheyFellDue) {
    std::vector<std::string> ran;
    int ticks = 0;
    timers.addInterval("Reels", 40, [&] { ++ticks; });
    timers.addTimeout("InitSpin", 100, [&] { ran.push_back("InitSpin"); });
    timers.addTimeout("ShowWin", 50, [&] { ran.push_back("ShowWin"); });
    timers.addTimeout("Dropped", 60, [&] { ran.push_back("Dropped"); });
    timers.hold();
    // Adding is allowed while held. This one is added last but due first, at 10 ms, and so it
    // leads the order 10, 50, 100 at the release.
    timers.addTimeout("AddedWhileHeld", 10, [&] { ran.push_back("AddedWhileHeld"); });
    loop.advance(5000);
    EXPECT_TRUE(ran.empty()) << "nothing runs while held";
    EXPECT_EQ(ticks, 0);
    timers.removeTimeout("Dropped");  // removing a name drops its waiting work too
    // The waiting functions run inside this call, before the loop advances again.
    timers.release();
    EXPECT_EQ(ran, (std::vector<std::string>{"AddedWhileHeld", "ShowWin", "InitSpin"}));
    // The 5000 ms spent held would have been 125 ticks; only the 10 from these 400 ms are counted.
    loop.advance(400);
    EXPECT_EQ(ticks, 10) << "intervals tick on, missed ticks are not made up";
    EXPECT_FALSE(timers.held());

    timers.hold();
    timers.addTimeout("Gone", 10, [&] { ran.push_back("Gone"); });
    // "Gone" falls due here and is left waiting, which is the state clearAll has to empty.
    loop.advance(20);
    timers.clearAll();  // a page unloaded while held leaves nothing waiting
    timers.release();
    EXPECT_EQ(ran.back(), "InitSpin");
}

TEST_F(IntervalsHolderTest, IntervalAndTimeoutNamesAreIndependent) {
    int ticks = 0, fired = 0;
    timers.addInterval("Spin", 100, [&] { ++ticks; });
    timers.addTimeout("Spin", 250, [&] { ++fired; });
    timers.removeTimeout("Spin");
    loop.advance(300);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(fired, 0);

    // The same check the other way round: removing the interval must leave the time-out of that
    // name running.
    timers.addTimeout("Spin", 50, [&] { ++fired; });
    timers.removeInterval("Spin");
    loop.advance(300);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(fired, 1);
}

TEST_F(IntervalsHolderTest, RemovingUnknownOrFiredNamesDoesNothing) {
    int ticks = 0;
    timers.addInterval("Other", 100, [&] { ++ticks; });
    timers.removeInterval("Never");
    timers.removeTimeout("Never");
    timers.removeTimeout("Other");  // an interval name, not a time-out
    int fired = 0;
    timers.addTimeout("Once", 10, [&] { ++fired; });
    loop.advance(100);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timers.hasTimeout("Once"));  // a fired time-out stays known
    timers.removeTimeout("Once");
    EXPECT_FALSE(timers.hasTimeout("Once"));
    loop.advance(100);
    EXPECT_EQ(fired, 1);
    // The interval ticked at 100 and 200 ms, untouched by the removals under other names or of the
    // other kind.
    EXPECT_EQ(ticks, 2);
}

TEST_F(IntervalsHolderTest, ClearAllStopsEverythingAndOldNamesStartFresh) {
    int a = 0, b = 0;
    timers.addInterval("Anim", 40, [&] { ++a; });
    timers.addTimeout("Delay", 100, [&] { ++b; });
    loop.advance(90);
    timers.clearAll();
    loop.advance(1000);
    // Within the first 90 ms it ticked at 40 and 80.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(timers.intervalCount() + timers.timeoutCount(), 0u);

    timers.addInterval("Anim", 40, [&] { ++a; });
    // The restart is at 1090 ms. The old rhythm would tick at 1120, only 30 ms later, so a kept
    // phase would show up here.
    loop.advance(39);
    EXPECT_EQ(a, 2);  // counts from the new start, not the old phase
    loop.advance(1);
    EXPECT_EQ(a, 3);
}

TEST_F(IntervalsHolderTest, AnIntervalMayRemoveItselfFromItsOwnFunction) {
    int frames = 0;
    timers.addInterval("Anim", 40, [&] {
        // The entry disappears while its own function is running, so the holder must not rely on
        // it after the call. Without the removal, 1000 ms would give 25 ticks.
        if (++frames == 5) timers.removeInterval("Anim");
    });
    loop.advance(1000);
    EXPECT_EQ(frames, 5);
    EXPECT_FALSE(timers.hasInterval("Anim"));
}

TEST_F(IntervalsHolderTest, AFunctionMayReplaceItsOwnName) {
    int calls = 0;
    // The function names itself through a reference capture, so it must be declared first and
    // outlive its timers.
    std::function<void()> step = [&] {
        ++calls;
        timers.addTimeout("Chain", 100, step);
    };
    timers.addTimeout("Chain", 100, step);
    loop.advance(1000);
    EXPECT_EQ(calls, 10);
    // Each call replaces the time-out that has just fired, so one entry remains: the one due at
    // 1100 ms.
    EXPECT_EQ(timers.timeoutCount(), 1u);
}

}  // namespace
}  // namespace corvana::test
