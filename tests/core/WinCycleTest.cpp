/*
 * Checks the order and timing of WinCycle's hooks against the test loop's clock. The fixture's
 * cycle() builds a WinCycle whose show hook returns how long that action lasts, and the hooks
 * write what happened to seen. Times are counted from start, which the table test sets again for
 * each case because the cases share one running clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/core/WinCycle.h"
#include "shell/IntervalsHolder.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

class WinCycleTest : public PlatformFixture {
protected:
    IntervalsHolder timers;
    std::vector<std::string> seen;
    TimeMs start = 0;  // when the cycle started

    // A cycle whose actions show for `durations` (ms), recording what happens and when.
    WinCycle cycle(const std::vector<int>& durations, bool hides = true) {
        WinCycle::Hooks hooks{
            [this, durations](std::size_t i) {
                seen.push_back("show " + std::to_string(i) + " at " +
                               std::to_string(loop.now() - start));
                // The returned time is the wait until the next step of the cycle.
                return durations[i];
            },
            nullptr,
            [this] { seen.push_back("finished at " + std::to_string(loop.now() - start)); }};
        if (hides)
            hooks.hideWinAction = [this](std::size_t i) {
                seen.push_back("hide " + std::to_string(i));
            };
        return WinCycle(timers, "WinAnimation", std::move(hooks));
    }
};

TEST_F(WinCycleTest, EachActionShowsForItsTimeAfterTheOneBeforeIsHidden) {
    struct Case {
        std::vector<int> durations;
        bool hides;
        std::vector<std::string> expected;
    };
    const auto at = [](int ms) { return std::to_string(ms); };
    // The times add up: 579 + 743 = 1322 and 1322 + 1718 = 3040. The last action gets no hide
    // before the finish.
    const Case cases[] = {
        {{579}, true, {"show 0 at " + at(0), "finished at " + at(579)}},
        {{579, 743, 1718},
         true,
         {"show 0 at " + at(0), "hide 0", "show 1 at " + at(579), "hide 1", "show 2 at " + at(1322),
          "finished at " + at(3040)}},
        // A line for 500 ms, then a bonus shown for no time: the end follows at once.
        {{500, 500, 0},
         false,
         {"show 0 at " + at(0), "show 1 at " + at(500), "show 2 at " + at(1000),
          "finished at " + at(1000)}},
        {{}, true, {"finished at " + at(0)}},
    };
    for (const Case& c : cases) {
        seen.clear();
        start = loop.now();
        WinCycle shown = cycle(c.durations, c.hides);
        shown.start(c.durations.size());
        // Longer than the longest case (3040 ms), so a stray later call would show up in seen too.
        loop.advance(5000);
        EXPECT_EQ(seen, c.expected);
        // The index ends one past the last action, which is 0 for the empty cycle.
        EXPECT_EQ(shown.current(), c.durations.size());
        EXPECT_TRUE(shown.animationEnded());
    }
}

TEST_F(WinCycleTest, AStoppedCycleNeitherGoesOnNorFinishes) {
    WinCycle shown = cycle({300, 300});
    shown.start(2);
    loop.advance(100);
    // Stopped 100 ms into an action of 300 ms, so not even its hide is recorded.
    shown.stop();
    loop.advance(2000);
    EXPECT_EQ(seen.size(), 1u) << "only the first action showed";
    EXPECT_EQ(shown.current(), 0u);
    EXPECT_TRUE(shown.showWinStarted());
    EXPECT_FALSE(shown.animationEnded());
}

}  // namespace
}  // namespace corvana::test
