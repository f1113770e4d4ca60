/*
 * Drives ManualEventLoop by hand and checks in what order posted work, timers and frames run. Time
 * stands still until advance() moves the loop's clock, so the expected moments are exact. The
 * callbacks leave their traces in locals captured by reference, which must outlive the last
 * advance() that can still run them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/ManualEventLoop.h"

namespace corvana {
namespace {

TEST(ManualEventLoop, TimersFireInDueOrderThenCreationOrder) {
    ManualEventLoop loop;
    std::vector<std::string> order;
    loop.setTimeout(30, [&] { order.push_back("c30"); });
    loop.setTimeout(10, [&] { order.push_back("a10"); });
    loop.setTimeout(10, [&] { order.push_back("b10"); });
    loop.setTimeout(0, [&] { order.push_back("zero"); });
    // Stops 1 ms short of the last timer. The next step lands exactly on 30, so a timer due at the
    // very end of an advance still fires within it.
    loop.advance(29);
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "a10", "b10"}));
    loop.advance(1);
    EXPECT_EQ(order.back(), "c30");
    EXPECT_EQ(loop.now(), 30);
}

TEST(ManualEventLoop, IntervalFiresExactlyPerPeriodWithoutDrift) {
    ManualEventLoop loop;
    std::vector<TimeMs> at;
    // now() is read inside the callback: within one advance of 1000 the clock must stand at 40, 80
    // and so on, not jump straight to the end.
    loop.setInterval(40, [&] { at.push_back(loop.now()); });
    loop.advance(1000);
    ASSERT_EQ(at.size(), 25u);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], TimeMs(40 * (i + 1)));
}

TEST(ManualEventLoop, CancelInsideOwnCallbackStopsForGood) {
    ManualEventLoop loop;
    int calls = 0;
    // Declared ahead of the timer because the callback reads it by reference, after setInterval
    // has returned the id.
    TimerId id = 0;
    id = loop.setInterval(10, [&] {
        ++calls;
        loop.cancel(id);
    });
    loop.advance(100);
    EXPECT_EQ(calls, 1);
    loop.cancel(id);  // cancelling again is harmless
    loop.cancel(987654);
}

TEST(ManualEventLoop, CancelOfAnotherDueTimerAtSameMoment) {
    ManualEventLoop loop;
    bool secondRan = false;
    TimerId second = 0;
    loop.setTimeout(5, [&] { loop.cancel(second); });
    second = loop.setTimeout(5, [&] { secondRan = true; });
    loop.advance(10);
    EXPECT_FALSE(secondRan);
}

TEST(ManualEventLoop, ExceptionIsReportedAndLoopGoesOn) {
    ManualEventLoop loop;
    std::vector<std::string> lines;
    auto old = debug::setSink([&](std::string_view l) { lines.emplace_back(l); });
    int after = 0;
    loop.setTimeout(1, [] { throw std::runtime_error("boom"); });
    loop.setTimeout(2, [&] { ++after; });
    loop.post([] { throw 42; });
    loop.advance(5);
    // The old sink goes back before the checks: the current one writes into a local, and a failed
    // ASSERT leaves the test at once.
    debug::setSink(std::move(old));
    EXPECT_EQ(after, 1);
    ASSERT_EQ(lines.size(), 2u);
    // The posted throw ran before time moved, so it is lines[0] and the timer's is lines[1].
    EXPECT_NE(lines[1].find("boom"), std::string::npos);
}

TEST(ManualEventLoop, FramesRunAtThirtyPerSecondInterleavedWithTimers) {
    ManualEventLoop loop;
    std::vector<std::string> order;
    int frames = 0;
    loop.setFrameHandler([&] {
        ++frames;
        if (frames <= 2) order.push_back("frame@" + std::to_string(loop.now()));
    });
    loop.setTimeout(33, [&] { order.push_back("timer@33"); });
    loop.advance(1000);
    EXPECT_EQ(frames, 30);
    // Frames due at 33.3 and 66.7 ms show as 33 and 67, so they do not step by a fixed 33. On a
    // tie the timer goes first.
    EXPECT_EQ(order, (std::vector<std::string>{"timer@33", "frame@33", "frame@67"}));
}

TEST(ManualEventLoop, PostedWorkRunsBeforeTimeMoves) {
    ManualEventLoop loop;
    std::vector<int> order;
    loop.setTimeout(0, [&] { order.push_back(2); });
    loop.post([&] {
        order.push_back(1);
        // Posted from within posted work, yet still ahead of the timer already due at 0.
        loop.post([&] { order.push_back(11); });
    });
    loop.advance(0);
    EXPECT_EQ(order, (std::vector<int>{1, 11, 2}));
}

}  // namespace
}  // namespace corvana
