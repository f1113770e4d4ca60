/*
 * Drives TakeWinCounter through a loop that the tests advance by hand in 40 ms ticks, and checks
 * its steps, its end and its sounds. The start helper passes in two callbacks: one records the
 * amount collected before a step, the other counts endings. The tests compare those records with
 * the counter's own state and with the clips playing at that moment.
 */
#include <gtest/gtest.h>

#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"
#include "shell/TakeWinCounter.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

class TakeWinCounterTest : public PlatformFixture {
protected:
    void TearDown() override {
        SoundManager::removeAllSounds();
        PlatformFixture::TearDown();
    }
    // Declared before the counter that is built from it, so it is also destroyed after it.
    IntervalsHolder timers;
    TakeWinCounter counter{timers, "TakeWin", "SoundKTakeSlow", "SoundKTakeFast"};
    std::vector<int> shown;  // collected before each step
    int done = 0;
    void start(int win) {
        counter.start(
            win, [this](int collected, int) { shown.push_back(collected); }, [this] { ++done; });
    }
};

TEST_F(TakeWinCounterTest, StepsAreCeilOfANinthOfTheRemainder) {
    start(20);
    // 20 -> 3, 17 -> 2, 15 -> 2, 13 -> 2, 11 -> 2, 9 -> 1, then single credits.
    loop.advance(40 * 14);
    // Entries are amounts before a step, so the list stops at 19 although the 14th step has
    // already brought the total to 20.
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 5, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(done, 0);
    loop.advance(40);
    EXPECT_EQ(done, 1) << "the tick after the last step ends it";
    EXPECT_FALSE(timers.hasInterval("TakeWin"));
    loop.advance(400);
    EXPECT_EQ(shown.size(), 14u);
}

TEST_F(TakeWinCounterTest, AZeroWinEndsOnTheFirstTick) {
    start(0);
    EXPECT_TRUE(audio.isPlayingClip("SoundKTakeSlow"));
    loop.advance(39);
    EXPECT_EQ(done, 0);
    loop.advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(TakeWinCounterTest, TheFastSoundTakesOverAtNinetyPercent) {
    start(100);
    while (!done) {
        const bool wasSlow = counter.takeSlow();
        loop.advance(40);
        // The ending tick is not a step, so the sound checks below apply only while the count is
        // running.
        if (done) break;
        if (wasSlow && !counter.takeSlow()) {
            EXPECT_GE(counter.takeWinCollected(), 90);
            EXPECT_LT(shown.back(), 90) << "switches on the step that reaches 90 %";
        }
        EXPECT_EQ(counter.takeSlow(), counter.takeWinCollected() < 90);
        EXPECT_EQ(audio.isPlayingClip("SoundKTakeFast"), !counter.takeSlow());
        EXPECT_EQ(audio.isPlayingClip("SoundKTakeSlow"), counter.takeSlow());
    }
    EXPECT_EQ(counter.takeWinCollected(), 100);
}

}  // namespace
}  // namespace corvana::test
