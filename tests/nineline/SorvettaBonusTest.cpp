/*
 * Follows the bonus of game 55, in which a light runs round a ring of 26 fields while three small
 * reels turn. A spin's result and win are settled in the record when it is drawn, and light, reels
 * and texts only play it out afterwards. Landing on a symbol pays for each matching reel and
 * brings another spin, while landing on an exit uses up one bonus game. The tests either read the
 * drawn spin and derive the timing from it, or fix the random numbers with ConstantPool so that
 * the result is known beforehand.
 */
#include <gtest/gtest.h>

#include "account/Terminal.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/SorvettaGame.h"
#include "nineline/NineLineBonusFixture.h"
#include "shell/IntervalsHolder.h"

namespace corvana::test {
namespace {

using BM = NineLineBonusMath;

class SorvettaBonusTest : public NineLineBonusFixture {
protected:
    // Opens game 55 with a bonus due, the given number of bonus games and paid as the win so far.
    // The record must be complete before open(), since the page goes straight into the bonus. The
    // large budget leaves room for the drawn wins.
    SorvettaGame& openBonus(int games, int paid) {
        terminal().maxWin = 1e9;
        makeBonusDue(55, paid);
        terminal().gameRecord<SorvettaProperties>(55)->bonusGames = games;
        return dynamic_cast<SorvettaGame&>(open(55));
    }
    // Looked up through the current page at each call. The cast throws if the page is not game 55.
    SorvettaBonus& bonus() { return dynamic_cast<SorvettaGame&>(page()).bonus(); }
    std::string txt(std::string_view path) {
        DisplayObject* e = bonusElement("SorvettaBonus", path);
        // A missing element gives a text that no expectation matches, so the check fails with a
        // readable message instead of a crash.
        return e ? e->text() : "<missing>";
    }
    DisplayObject& light() { return *bonusElement("SorvettaBonus", "bonus_slot_mc"); }
};

TEST_F(SorvettaBonusTest, ARebuiltPageReopensTheBonusScreenWithTheGamesLeft) {
    SorvettaGame& game = openBonus(2, 35);
    ASSERT_NE(bonusElement("SorvettaBonus"), nullptr);
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_EQ(enabledIndices(), std::vector<int>{}) << "the bonus plays by itself";
    EXPECT_EQ(txt("games_1_txt"), "2");
    EXPECT_EQ(txt("games_2_txt"), "2");
    EXPECT_EQ(txt("total_win_txt"), "35");
    EXPECT_EQ(txt("total_bet_txt"), std::to_string(game.record().betPerLine * 9));
    EXPECT_EQ(txt("win_0_txt"), "");
    // Frames count from 1 and fields from 0, so field f is shown on frame f + 1.
    EXPECT_EQ(light().currentFrame(), 1) << "the light starts at field 0";
    EXPECT_FALSE(light().visible());
    for (int k = 0; k < 3; ++k) EXPECT_GE(bonus().reels()->shownSymbol(k), 0);
    loop.advance(499);
    EXPECT_FALSE(light().visible());
    // The first step comes at 500 ms and makes the light visible on field 1, not on its starting
    // field.
    loop.advance(1);
    EXPECT_TRUE(light().visible());
    EXPECT_EQ(light().currentFrame(), 2);
    EXPECT_EQ(audio.startCount("SoundSVBonusStep"), 1);
}

// The light runs 52 + d steps taking the delays from the end of the list;
// reel k shows its stop after tick 26 + 4k of the 40 ms reels, and all
// reels stand still before the light stops on its target.
TEST_F(SorvettaBonusTest, TheLightRunsTwiceRoundToItsTargetAfterTheReelsHaveStopped) {
    openBonus(3, 0);
    const auto spin = bonus().currentSpin();
    std::vector<int> delays = bonus().delays();
    // Two full rounds of 26 fields and then d more: d = 19 gives 71 steps.
    ASSERT_EQ(delays.size(), static_cast<std::size_t>(52 + spin.bonusSlotDelta));

    // The light's step times follow from the delays: 500 ms, then each taken delay.
    std::vector<std::int64_t> stepAt;
    std::int64_t t = 500;
    // Read backwards because the light takes its delays from the end. The first step is at 500 ms,
    // the second at 500 plus the last entry, and so on.
    for (auto it = delays.rbegin(); it != delays.rend(); ++it) {
        stepAt.push_back(t);
        t += *it;
    }
    const std::int64_t stopAt = t;  // the call that finds no delay left
    const std::int64_t start = loop.now();
    // The reels start with the light at 500 ms and stand still after 37 ticks of 40 ms, at 1980
    // ms.
    const std::int64_t reelsEnd = 500 + 37 * 40;
    ASSERT_LT(reelsEnd, stepAt.back()) << "reels end before the light's last step";

    int frame = light().currentFrame();
    std::size_t steps = 0;
    bool reelsStill = false;
    for (std::int64_t now = 0; now < stopAt; now += 10) {
        loop.advance(10);
        const std::int64_t elapsed = loop.now() - start;
        for (int k = 0; k < 3; ++k) {
            // Reel 0 shows its stop at 500 + 26 x 40 = 1540 ms, reel 1 at 1700 and reel 2 at 1860.
            // One tick earlier a different symbol must still be there.
            const std::int64_t shown = 500 + (26 + 4 * k) * 40;
            if (elapsed == shown - 40) {
                EXPECT_NE(bonus().reels()->shownSymbol(k), spin.stops[k]) << k;
            }
            if (elapsed == shown) {
                EXPECT_EQ(bonus().reels()->shownSymbol(k), spin.stops[k]) << k;
            }
        }
        if (elapsed == reelsEnd) reelsStill = !bonus().reels()->running();
        // Neighbouring fields have different frames, so a change of frame marks one step of the
        // light.
        if (light().currentFrame() != frame) {
            ++steps;
            ASSERT_LE(steps, stepAt.size());
            EXPECT_EQ(elapsed, stepAt[steps - 1]) << "step " << steps;
            frame = light().currentFrame();
        }
    }
    EXPECT_TRUE(reelsStill);
    EXPECT_EQ(steps, 52u + spin.bonusSlotDelta);
    // The 52 steps lead back to field 0, so only d decides the field: d = 19 ends on frame 20.
    EXPECT_EQ(light().currentFrame(), spin.bonusSlotDelta % 26 + 1);
    EXPECT_EQ(bonus().currentBonusSlotIndex(), spin.bonusSlotDelta % 26);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bonus().reels()->shownSymbol(k), spin.stops[k]);
}

TEST_F(SorvettaBonusTest, TheJackpotFieldPaysThreeHundredTotalBetsCountedAtSixtyMilliseconds) {
    // The constant times 26 is 19.5, and its whole part gives the 19 steps.
    ConstantPool jackpot(19.5 / 26);  // from field 0: 19 steps onto the jackpot, every reel on it
    SorvettaGame& game = openBonus(1, 0);
    const int bet = game.record().betPerLine * 9;
    const auto spin = bonus().currentSpin();
    ASSERT_EQ(spin.target, 7);
    ASSERT_EQ(spin.matchCount, 3);
    // The full win is in the record before anything moves on screen: three reels at 100 total bets
    // each.
    EXPECT_EQ(game.record().paid(), 300 * bet);
    EXPECT_EQ(terminal().gameRecord<SorvettaProperties>(55)->bonusGames, 1)
        << "a symbol uses up no bonus game";
    ASSERT_TRUE(advanceUntil([&] { return startedAt("SoundSVBonusShowWin") >= 0; }));
    EXPECT_EQ(audio.startCount("SoundSVOpenCap"), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(txt("win_" + std::to_string(k) + "_txt"), std::to_string(100 * bet));
    EXPECT_EQ(txt("total_win_txt"), "0");
    // The count starts 1000 ms after the win is shown and then moves one total bet every 60 ms.
    // The 300 steps end 1000 + 299 x 60 = 18940 ms after the win appeared.
    loop.advance(990);
    EXPECT_EQ(txt("win_0_txt"), std::to_string(100 * bet));
    loop.advance(10);
    EXPECT_EQ(txt("win_0_txt"), std::to_string(99 * bet));
    EXPECT_EQ(txt("total_win_txt"), std::to_string(bet));
    loop.advance(60);
    EXPECT_EQ(txt("total_win_txt"), std::to_string(2 * bet));
    // With the two steps already seen this makes 100, which empties reel 0 before reel 1 is
    // touched.
    loop.advance(98 * 60);
    EXPECT_EQ(txt("win_0_txt"), "0");
    EXPECT_EQ(txt("win_1_txt"), std::to_string(100 * bet)) << "reel 0 first, then reel 1";
    loop.advance(200 * 60);
    EXPECT_EQ(txt("total_win_txt"), std::to_string(300 * bet));
    EXPECT_EQ(txt("win_2_txt"), "0");
}

// With d = 1 every time the light visits fields 1 to 6 and stops on the exit
// at field 7; the reels always stop on ring field 1's symbol 4, so only the
// first spin matches (three times 50), the next five are empty.
TEST_F(SorvettaBonusTest, OneBonusGameEndsAtTheFirstExitHoweverManyWinsComeBefore) {
    ConstantPool oneStep(1.5 / 26);
    SorvettaGame& game = openBonus(1, 5);
    const int bet = game.record().betPerLine * 9;
    const int credits = terminal().credits();
    std::vector<int> targets;
    int field = bonus().currentBonusSlotIndex();
    for (int t = 0; t < 300000 && bonusElement("SorvettaBonus") != nullptr; t += 10) {
        EXPECT_EQ(txt("games_1_txt"), "1") << "no spin on a symbol uses up the game";
        loop.advance(10);
        // The index moves once per spin and not with each step of the light, so every change adds
        // one target. The screen is checked first because the bonus may have closed during the
        // last 10 ms.
        if (bonusElement("SorvettaBonus") != nullptr && bonus().currentBonusSlotIndex() != field) {
            field = bonus().currentBonusSlotIndex();
            targets.push_back(BM::bonusSlotDistribution[field]);
        }
    }
    // The value -1 marks the exit field. The six symbols before it leave the number of games at 1.
    EXPECT_EQ(targets, (std::vector<int>{4, 1, 3, 0, 2, 5, -1}));
    const int won = 3 * 50;
    EXPECT_EQ(game.record().paid(), 5 + won * bet);
    ASSERT_TRUE(advanceUntil([&] { return game.gameStatus() == 0; }, 120000));
    // No button is pressed: after the bonus the whole of paid, including the 5 chips from before
    // it, goes to the credits in units.
    EXPECT_EQ(terminal().credits(), credits + (5 + won * bet) * 10);
    EXPECT_FALSE(audio.isPlayingClip("SoundKReeling"));
}

TEST_F(SorvettaBonusTest, AnExitWithGamesLeftLowersTheCountShownAtTheNextSpin) {
    ConstantPool exits(0.0);  // d = 0 from field 0: the exit, again and again
    SorvettaGame& game = openBonus(2, 0);
    EXPECT_EQ(txt("games_1_txt"), "2");
    // The record is one game ahead of the screen, which keeps showing 2 until the next spin
    // begins.
    EXPECT_EQ(terminal().gameRecord<SorvettaProperties>(55)->bonusGames, 1) << "used up when drawn";
    ASSERT_TRUE(advanceUntil([&] { return txt("games_1_txt") == "1"; }, 20000));
    EXPECT_EQ(txt("games_2_txt"), "1");
    EXPECT_EQ(audio.startCount("SoundSVOpenCap"), 1);
    // The second spin uses up the last game when it is drawn, so the record is done with the bonus
    // while the screen still plays it.
    EXPECT_FALSE(game.record().bonus);
    const std::int64_t lastExit = loop.now();
    // Comparing with the time of the second spin's start skips the first exit's sound and waits
    // for the second.
    ASSERT_TRUE(advanceUntil([&] { return startedAt("SoundSVOpenCap") > lastExit; }, 20000));
    const std::int64_t stopped = loop.now();
    EXPECT_NE(bonusElement("SorvettaBonus"), nullptr);
    ASSERT_TRUE(advanceUntil([&] { return bonusElement("SorvettaBonus") == nullptr; }, 5000));
    EXPECT_EQ(loop.now() - stopped, 1000) << "EndBonus after 1000 ms";
    for (int k = 0; k < 3; ++k) {
        // The value -2 stands for reels that no longer exist and differs from the symbol numbers,
        // which start at 0.
        const int s = bonus().reels() ? bonus().reels()->shownSymbol(k) : -2;
        EXPECT_EQ(s, -2) << "the bonus reels are removed";
    }
}

}  // namespace
}  // namespace corvana::test
