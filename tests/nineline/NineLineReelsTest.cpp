/*
 * Follows the reels through a spin tick by tick on virtual time, in all three games. A press of
 * button 7 fixes the result in the record at once; the animation then takes 25 ticks of 40 ms to
 * show it, landing one reel after another. The tests compare the elements on each tick with that
 * stored result and check sounds, intervals and the final bounce.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "nineline/NineLineFixture.h"

namespace corvana::test {
namespace {

class NineLineReelsTest : public NineLineFixture, public ::testing::WithParamInterface<int> {
protected:
    // The symbols of the elements of reel c that show, top to bottom.
    std::vector<int> visibleSymbols(NineLineGame& game, int c) {
        // Pairs sort by y first, which puts the symbols in row order whatever order the elements
        // are held in. Frames count from 1 and symbols from 0, hence the subtraction.
        std::vector<std::pair<double, int>> shown;
        for (const auto& el : game.reels().reelElements(c))
            if (el->visible()) shown.emplace_back(el->y(), el->currentFrame() - 1);
        std::sort(shown.begin(), shown.end());
        std::vector<int> out;
        for (auto& [y, s] : shown) out.push_back(s);
        return out;
    }
};

INSTANTIATE_TEST_SUITE_P(Games, NineLineReelsTest, ::testing::Values(52, 55, 58));

TEST_P(NineLineReelsTest, TheStopSequenceLandsEachReelOnTheResultWithoutRepeatingASymbol) {
    NineLineGame& game = open(GetParam());
    terminal().maxWin = -1e12;  // a spin without line wins ends straight in the wait
    audio.clear();
    press(7);
    // Read right after the press, while the reels still run: the result is already decided, three
    // symbols per reel from top to bottom.
    const NineLineSlots result = game.record().slots;
    int landed = 0;
    for (int tick = 1; tick <= 25; ++tick) {
        loop.advance(40);
        for (int c = 0; c < 5; ++c) {
            const std::vector<int> shown = visibleSymbols(game, c);
            ASSERT_EQ(shown.size(), 3u) << "tick " << tick << " reel " << c;
            EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u)
                << "tick " << tick << " reel " << c;
            for (const auto& el : game.reels().reelElements(c)) {
                const double y = el->y();
                EXPECT_EQ(y, std::floor(y)) << "positions stay whole numbers";
            }
            // Reel c shows its final symbols from tick 6 + 4c on.
            const bool final =
                shown == std::vector<int>{result[3 * c], result[3 * c + 1], result[3 * c + 2]};
            // The reels land on ticks 6, 10, 14, 18 and 22. Before its tick a reel may match by
            // chance, so nothing is asserted about it then.
            if (tick >= 6 + 4 * c) {
                EXPECT_TRUE(final) << "tick " << tick << " reel " << c;
            }
        }
        // Counts the landings due so far, each of which starts the stop sound once. After the
        // fifth, the next value would be tick 26, beyond the loop.
        if (tick == 6 + 4 * landed) ++landed;
        EXPECT_EQ(audio.startCount("SoundKStopSpin"), std::min(landed, 5)) << "tick " << tick;
        if (tick < 25) {
            EXPECT_TRUE(host->intervalsHolder().hasInterval("StopSpinAnimation")) << tick;
            EXPECT_TRUE(audio.isPlayingClip("SoundKReeling")) << tick;
        }
    }
    // Tick 25, 1000 ms after the start: the sequence is over and the win check ran.
    EXPECT_FALSE(host->intervalsHolder().hasInterval("StopSpinAnimation"));
    EXPECT_FALSE(audio.isPlayingClip("SoundKReeling"));
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) {
            ASSERT_NE(game.reels().elementAt(c, r), nullptr);
            EXPECT_EQ(game.reels().symbolAt(c, r), result[3 * c + r]);
        }
    // A result with bonus symbols leads into the bonus instead of back to waiting, so this part is
    // checked without one.
    if (!game.record().bonus) {
        EXPECT_EQ(game.gameStatus(), 0) << "no win: straight back to waiting";
        EXPECT_FALSE(host->intervalsHolder().hasTimeout("ShowWin"));
    }
}

TEST_P(NineLineReelsTest, TheLastReelBouncesTwoUnitsDownAndBack) {
    NineLineGame& game = open(GetParam());
    press(7);
    loop.advance(40 * 22);  // reel 4 has landed on tick 22
    auto rowY = [&] {
        std::vector<double> ys;
        for (const auto& el : game.reels().reelElements(4)) ys.push_back(el->y());
        std::sort(ys.begin(), ys.end());
        return ys;
    };
    // The reel has four elements 100 apart, one more than the three that show. On landing the
    // extra place is below the rows at 300; two ticks later it is above them at -100, ready for
    // the next run downwards.
    EXPECT_EQ(rowY(), (std::vector<double>{0, 100, 200, 300}));
    loop.advance(40);
    // One tick later the rows stand 2 units too low, and the next tick brings them back to whole
    // hundreds.
    EXPECT_EQ(rowY(), (std::vector<double>{-98, 2, 102, 202}));
    loop.advance(40);
    EXPECT_EQ(rowY(), (std::vector<double>{-100, 0, 100, 200}));
}

}  // namespace
}  // namespace corvana::test
