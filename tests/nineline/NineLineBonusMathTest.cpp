/*
 * Checks the bonus rounds of three nine-line games on bare records, without a page. dueRecord
 * makes a record with a pending bonus; the calls under test then draw an outcome, add the win to
 * paid and move the bonus flags on, so their order within a test matters. Most outcomes are forced
 * by a constant generator, where a single u fixes the loss test, the pool entry and the ring field
 * together. The budget and light tests use changing draws and check limits that must hold for any
 * outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "account/Common.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/QuillonProperties.h"
#include "games/nineline/SorvettaProperties.h"
#include "math/SeededPlatform.h"
#include "nineline/BonusRandom.h"

namespace corvana::test {
namespace {

using BM = NineLineBonusMath;
constexpr int kDenomination = 10;
constexpr double kHugeBudget = 1e12;

// A record in a due bonus with the given stake and the spin's line win.
template <class Record>
Record dueRecord(int betPerLine, int lines, int paid) {
    // The flags are set by hand to the state a spin leaves: win not taken, bonus pending. The
    // total bet that multiplies each bonus win is betPerLine times lines.
    Record r(nullptr);
    r.betPerLine = betPerLine;
    r.lines = lines;
    r.isTaken = false;
    r.setPaid(paid);
    r.bonus = true;
    return r;
}

// Records draw their first null result directly when they are made, so they
// are made before a constant generator is installed.
class BonusMath : public SeededPlatform {};

TEST(BonusTables, MultiplierPoolHoldsEachMultiplierAsOftenAsItsWeightInOrder) {
    const auto& pool = BM::bonusRopeMultiDistribution();
    ASSERT_EQ(pool.size(), 217u);
    // The order matters to the steered tests: a constant u always picks entry floor(217 u), so a
    // sorted pool makes the multiplier predictable.
    EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end()));
    std::map<int, int> weights;
    for (int m : pool) ++weights[m];
    for (int m = 1; m <= 50; ++m) {
        // The multipliers 31 to 49 keep this weight of one entry each.
        int expected = 1;
        if (m <= 4 || (m >= 6 && m <= 9)) expected = 12;
        if (m == 5) expected = 24;
        if (m == 10) expected = 16;
        if (m >= 11 && m <= 20) expected = 4;
        if (m >= 21 && m <= 30) expected = 2;
        if (m == 50) expected = 2;
        EXPECT_EQ(weights[m], expected) << "multiplier " << m;
    }
    // Compares addresses: it has to be the same object, not an equal copy.
    EXPECT_EQ(&BM::bonusFrogMultiDistribution(), &pool) << "the jumps draw from the same pool";
}

TEST(BonusTables, RingHoldsFourExitsAndTheSymbolsByRarity) {
    std::map<int, int> count;
    std::vector<int> exits;
    for (int f = 0; f < BM::ringSize; ++f) {
        ++count[BM::bonusSlotDistribution[f]];
        if (BM::bonusSlotDistribution[f] == BM::exitField) exits.push_back(f);
    }
    // The exits' places are fixed here because the steered spins further down aim at fields 7 and
    // 13.
    EXPECT_EQ(exits, (std::vector<int>{0, 7, 13, 20}));
    EXPECT_EQ(count, (std::map<int, int>{
                         {-1, 4}, {0, 6}, {1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {7, 1}}));
    // Three jackpot reels at 100 each make the 300 total bets of the jackpot test. Symbols 6 and
    // 8, shown when a reel lands on an exit, pay nothing.
    EXPECT_EQ(BM::bonusMulti[7], 100);
    EXPECT_EQ(BM::bonusMulti[6], 0);
    EXPECT_EQ(BM::bonusMulti[8], 0);
}

// The loss test is "r <= chance" with r from 1 to 100: the chance itself loses.
struct LossCase {
    // Each u lies in the middle of the range that gives its r, so rounding cannot push it over the
    // boundary: 0.495 gives floor(49.5) + 1 = 50, and 0.505 gives 51.
    const char* name;
    int betPerLine;  // with 9 lines: 5 passes the hat test, 1 does not
    bool jump;
    double u;
    bool loses;
};

class LossChance : public BonusMath, public ::testing::WithParamInterface<LossCase> {};

INSTANTIATE_TEST_SUITE_P(Boundaries, LossChance,
                         ::testing::Values(LossCase{"HatRope50Loses", 5, false, 0.495, true},
                                           LossCase{"HatRope51Wins", 5, false, 0.505, false},
                                           LossCase{"NoHatRope33Loses", 1, false, 0.325, true},
                                           LossCase{"NoHatRope34Wins", 1, false, 0.335, false},
                                           LossCase{"Jump38Loses", 1, true, 0.375, true},
                                           LossCase{"Jump39Wins", 1, true, 0.385, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LossChance, FollowsTheRoundsChance) {
    const LossCase& c = GetParam();
    // Both records are made in every case, ahead of the constant generator, though each case plays
    // just one of them.
    auto q = dueRecord<QuillonProperties>(c.betPerLine, 9, 0);
    auto k = dueRecord<KalimboProperties>(c.betPerLine, 9, 0);
    ConstantDraws draws(c.u);
    const int multiplier = c.jump ? BM::jump(q, 2, kDenomination, kHugeBudget)
                                  : BM::chooseRope(k, 0, kDenomination, kHugeBudget);
    // The pool starts at multiplier 1, so 0 can only mean a loss. A refused choice gives -1 and
    // would count here as not lost.
    EXPECT_EQ(multiplier == 0, c.loses) << multiplier;
}

TEST_F(BonusMath, WithTheHatTheFirstLostRopeTakesTheHatAndTheSecondEndsTheBonus) {
    auto r = dueRecord<KalimboProperties>(5, 9, 20);  // total bet 45
    ConstantDraws draws(kR41);                        // every rope loses at 50 %
    // The total bet of 45 is enough for the hat; the 9 of the next test is not.
    ASSERT_TRUE(BM::hatWorn(r));
    EXPECT_EQ(BM::chooseRope(r, 2, kDenomination, kHugeBudget), 0);
    EXPECT_TRUE(r.bonus) << "the hat saved the bonus";
    EXPECT_FALSE(BM::hatWorn(r));
    EXPECT_FALSE(r.extraBonus);
    // The same r of 41 loses again, though it would win at 33 %: the chance stays at 50 % after
    // the hat is gone.
    EXPECT_EQ(BM::chooseRope(r, 0, kDenomination, kHugeBudget), 0);
    EXPECT_FALSE(r.bonus);
    EXPECT_EQ(r.paid(), 20) << "losses add nothing to the line win";
    // -1 marks a rope not chosen yet and 0 a lost one; a won rope holds its multiplier.
    EXPECT_EQ(r.bonusRopes, (std::array<int, 5>{0, -1, 0, -1, -1}));
}

TEST_F(BonusMath, WithoutTheHatTheFirstLossEndsTheBonusAndFiveWinsMakeTheExtraBonusDue) {
    {
        // The block ends the first constant generator before the next record is made, since making
        // a record draws too.
        auto r = dueRecord<KalimboProperties>(1, 9, 0);  // total bet 9: no hat
        ConstantDraws draws(kR1);
        EXPECT_EQ(BM::chooseRope(r, 4, kDenomination, kHugeBudget), 0);
        EXPECT_FALSE(r.bonus);
        EXPECT_EQ(r.paid(), 0);
    }
    auto r = dueRecord<KalimboProperties>(1, 9, 3);
    // The pool index is floor(217 * 0.405) = 87. Multipliers 1 to 6 fill entries 0 to 83 and 7
    // fills 84 to 95.
    ConstantDraws draws(kR41);  // wins at 33 %: pool entry 87, multiplier 7
    for (int n = 0; n < 5; ++n) {
        EXPECT_FALSE(r.extraBonus) << "not before the last rope";
        EXPECT_EQ(BM::chooseRope(r, n, kDenomination, kHugeBudget), 7);
    }
    EXPECT_TRUE(r.bonus);
    EXPECT_TRUE(r.extraBonus);
    // Each rope pays 7 times the total bet of 9, on top of the line win: 3 + 315 = 318.
    EXPECT_EQ(r.paid(), 3 + 5 * 7 * 9);
}

TEST_F(BonusMath, TheExtraBonusIsReachedWithOneLostRopeUnderTheHat) {
    auto r = dueRecord<KalimboProperties>(5, 9, 0);
    {
        // r = 41 loses the first rope at 50 %; the second generator gives r = 100, which wins the
        // other four.
        ConstantDraws lose(kR41);
        EXPECT_EQ(BM::chooseRope(r, 0, kDenomination, kHugeBudget), 0);
    }
    ConstantDraws win(kR100);
    for (int n = 1; n < 5; ++n) EXPECT_EQ(BM::chooseRope(r, n, kDenomination, kHugeBudget), 50);
    EXPECT_TRUE(r.bonus);
    EXPECT_TRUE(r.extraBonus);
    EXPECT_FALSE(BM::hatWorn(r)) << "the extra figure has no hat then";
}

TEST_F(BonusMath, ARopeChosenBeforeChangesNothing) {
    auto r = dueRecord<KalimboProperties>(1, 9, 0);
    ConstantDraws draws(kR41);
    ASSERT_EQ(BM::chooseRope(r, 1, kDenomination, kHugeBudget), 7);
    const auto ropes = r.bonusRopes;
    // The generator would win again here, so a repeated rope that was not refused would raise paid
    // from 63 to 126.
    EXPECT_EQ(BM::chooseRope(r, 1, kDenomination, kHugeBudget), -1);
    EXPECT_EQ(BM::chooseRope(r, 7, kDenomination, kHugeBudget), -1) << "no such rope";
    EXPECT_EQ(r.bonusRopes, ropes);
    EXPECT_EQ(r.paid(), 63);
}

TEST_F(BonusMath, TheLargestBonusesAre500And450TotalBets) {
    auto k = dueRecord<KalimboProperties>(2, 9, 0);
    auto q = dueRecord<QuillonProperties>(2, 9, 0);
    ConstantDraws draws(kR100);
    for (int n = 0; n < 5; ++n) BM::chooseRope(k, n, kDenomination, kHugeBudget);
    ASSERT_TRUE(k.extraBonus);
    EXPECT_EQ(BM::chooseExtraFrame(k, kDenomination, kHugeBudget), 250);
    // Five ropes at 50 and the frame's 250 make 500 total bets of 18, which is 9000 credits.
    EXPECT_EQ(k.paid(), 500 * 18);
    EXPECT_FALSE(k.bonus);
    EXPECT_FALSE(k.extraBonus);

    for (int j = 0; j < 4; ++j) EXPECT_EQ(BM::jump(q, j, kDenomination, kHugeBudget), 50);
    EXPECT_TRUE(q.extraBonus);
    EXPECT_EQ(BM::jump(q, 1, kDenomination, kHugeBudget), -1) << "no fifth jump";
    EXPECT_EQ(BM::chooseSide(q, kDenomination, kHugeBudget), 250);
    // Only four jumps at 50 come before the side's 250, hence 450 and 8100 credits.
    EXPECT_EQ(q.paid(), 450 * 18);
    EXPECT_FALSE(q.bonus);
    EXPECT_FALSE(q.extraBonus);
}

TEST_F(BonusMath, JumpsFillTheRecordInOrderAndALossEndsTheBonus) {
    auto q = dueRecord<QuillonProperties>(1, 9, 0);
    {
        // Both jumps use the same draw, so the different sides chosen, 3 and 0, have no effect on
        // the multiplier.
        ConstantDraws win(kR41);  // wins at 38 %: multiplier 7
        EXPECT_EQ(BM::jump(q, 3, kDenomination, kHugeBudget), 7);
        EXPECT_EQ(BM::jump(q, 0, kDenomination, kHugeBudget), 7);
    }
    EXPECT_EQ(BM::jumpsMade(q), 2);
    ConstantDraws lose(kR1);
    EXPECT_EQ(BM::jump(q, 4, kDenomination, kHugeBudget), 0);
    EXPECT_FALSE(q.bonus);
    EXPECT_FALSE(q.extraBonus);
    // Entries follow the order of the jumps, not the side chosen; the side is kept at the same
    // index in bonusSelectors. The lost jump is recorded too, as 0, but jumpsMade counted just the
    // two won before it.
    EXPECT_EQ(q.bonusFrogs, (std::array<int, 4>{7, 7, 0, -1}));
    EXPECT_EQ(q.bonusSelectors, (std::array<int, 4>{3, 0, 4, -1}));
    EXPECT_EQ(q.paid(), 2 * 7 * 9);
}

// Under a budget that already holds the pending win and no more, every
// winning draw is drawn again until the loss comes up.
TEST_F(BonusMath, ABudgetThatPaysNothingMakesEveryOutcomeALoss) {
    const int paid = 40;
    // The smallest win is one total bet, 45 credits or 450 units, on top of the 400 already
    // pending. No constant generator may be installed here: it would repeat a winning draw without
    // end.
    const double budget = paid * kDenomination;  // the pending win fits, one credit more does not
    for (int i = 0; i < 200; ++i) {
        auto k = dueRecord<KalimboProperties>(5, 9, paid);
        // With the hat, two lost ropes end the bonus, so this loop stops after the second.
        for (int n = 0; n < 5 && k.bonus; ++n)
            EXPECT_EQ(BM::chooseRope(k, n, kDenomination, budget), 0);
        auto frame = dueRecord<KalimboProperties>(5, 9, paid);
        EXPECT_EQ(BM::chooseExtraFrame(frame, kDenomination, budget), 0);
        auto q = dueRecord<QuillonProperties>(5, 9, paid);
        EXPECT_EQ(BM::jump(q, i % 5, kDenomination, budget), 0);
        EXPECT_EQ(BM::chooseSide(q, kDenomination, budget), 0);

        auto s = dueRecord<SorvettaProperties>(5, 9, paid);
        s.bonusGames = 3;
        // 200 rounds start from each of the 26 ring fields at least seven times.
        const auto spin = BM::playBonusSpin(s, i % 26, kDenomination, budget);
        // A spin that pays nothing either stops on an exit or shows the target symbol on no reel.
        EXPECT_TRUE(spin.target == BM::exitField || spin.matchCount == 0)
            << "target " << spin.target << " matches " << spin.matchCount;
        EXPECT_EQ(spin.totalBets, 0);
        EXPECT_EQ(s.paid(), paid);
        EXPECT_EQ(k.paid(), paid);
        EXPECT_EQ(q.paid(), paid);
    }
}

TEST_F(BonusMath, TheJackpotFieldWithThreeJackpotReelsPaysThreeHundredTotalBets) {
    auto s = dueRecord<SorvettaProperties>(2, 9, 10);
    s.bonusGames = 1;
    // floor(26 * 0.75) is 19, both for the light's steps and for each reel's ring field.
    ConstantDraws draws(19.5 / 26);  // 19 steps from field 0, and every reel on ring field 19
    const auto spin = BM::playBonusSpin(s, 0, kDenomination, kHugeBudget);
    EXPECT_EQ(spin.bonusSlotDelta, 19);
    EXPECT_EQ(spin.target, NineLineMath::jackpotSlotIndex);
    EXPECT_EQ(spin.stops, (std::array<int, 3>{7, 7, 7}));
    // One bit for each matching reel.
    EXPECT_EQ(spin.matches, 0b111u);
    EXPECT_EQ(spin.totalBets, 300);
    EXPECT_EQ(s.paid(), 10 + 300 * 18);
    EXPECT_EQ(s.bonusGames, 1) << "a symbol uses up no bonus game";
    EXPECT_TRUE(s.bonus);
}

// One u sends the light and all three reels to an exit field: 7.5 / 26 to field 7, 13.5 / 26 to
// field 13. It also decides which symbol the reels show there.
struct ExitCase {
    const char* name;
    double u;
    int shown;
};

class ExitOnABonusReel : public BonusMath, public ::testing::WithParamInterface<ExitCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ExitOnABonusReel,
                         ::testing::Values(ExitCase{"LowDrawShowsTheWild", 7.5 / 26, 6},
                                           ExitCase{"HighDrawShowsTheBonusSymbol", 13.5 / 26, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ExitOnABonusReel, ShowsAWildOrBonusSymbolThatNeverMatchesAndUsesUpAGame) {
    auto s = dueRecord<SorvettaProperties>(1, 9, 0);
    s.bonusGames = 2;
    ConstantDraws draws(GetParam().u);
    const auto spin = BM::playBonusSpin(s, 0, kDenomination, kHugeBudget);
    EXPECT_EQ(spin.target, BM::exitField);
    EXPECT_EQ(spin.stops,
              (std::array<int, 3>{GetParam().shown, GetParam().shown, GetParam().shown}));
    EXPECT_EQ(spin.matches, 0u);
    EXPECT_EQ(s.bonusGames, 1);
    EXPECT_TRUE(s.bonus);
    // Starting from field 0 again with the same u reaches the same exit and uses up the second
    // game.
    BM::playBonusSpin(s, 0, kDenomination, kHugeBudget);
    EXPECT_EQ(s.bonusGames, 0);
    EXPECT_FALSE(s.bonus) << "the last exit ends the bonus";
}

TEST_F(BonusMath, OneBonusGameEndsAtTheFirstExitWhateverComesBefore) {
    for (int round = 0; round < 50; ++round) {
        auto s = dueRecord<SorvettaProperties>(1, 9, 0);
        s.bonusGames = 1;
        int field = 0;
        int spins = 0;
        while (s.bonus) {
            const auto spin = BM::playBonusSpin(s, field, kDenomination, kHugeBudget);
            // playBonusSpin returns steps, not a field, so the caller carries the light's place
            // round the ring: 20 + 19 steps ends on field 13.
            field = (field + spin.bonusSlotDelta) % BM::ringSize;
            ++spins;
            EXPECT_EQ(BM::bonusSlotDistribution[field], spin.target);
            EXPECT_EQ(s.bonus, spin.target != BM::exitField) << "spin " << spins;
            // Stops a loop that never meets an exit, which would otherwise hang the test.
            ASSERT_LT(spins, 10000);
        }
        EXPECT_EQ(s.bonusGames, 0);
    }
}

TEST_F(BonusMath, TheLightsDelaysRunTwiceRoundPlusTheStepsAndSlowDownToSixHundred) {
    for (int steps : {0, 1, 13, 25}) {
        // The number of slow steps varies from draw to draw, so each distance is sampled twenty
        // times.
        for (int draw = 0; draw < 20; ++draw) {
            const std::vector<int> delays = BM::lightDelays(steps);
            // Two full rounds of 26 fields, then the steps to the target.
            ASSERT_EQ(delays.size(), static_cast<std::size_t>(52 + steps));
            // Taken from the end: 40 ms steps first, then ever longer ones, the last of 600.
            std::vector<int> taken(delays.rbegin(), delays.rend());
            EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
            EXPECT_EQ(taken.back(), 600);
            std::map<int, int> count;
            for (int d : delays) ++count[d];
            // The slow lengths run from 120 to 600 ms in steps of 80, and each comes one to three
            // times.
            for (int k = 1; k <= 7; ++k) {
                EXPECT_GE(count[k * 80 + 40], 1) << k;
                EXPECT_LE(count[k * 80 + 40], 3) << k;
            }
            // At most 7 * 3 = 21 delays are slow; the rest are 40 ms, so at least 31 of them when
            // steps is 0.
            EXPECT_GE(count[40], 52 + steps - 21);
            EXPECT_EQ(count.size(), 8u) << "only 40 ms and the seven slow lengths";
        }
    }
}

}  // namespace
}  // namespace corvana::test
