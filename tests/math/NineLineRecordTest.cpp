/*
 * Checks how the three nine-line game records start, take in spin results and reset between
 * rounds. Each test builds records on the seeded platform from the base fixture, so the draws
 * repeat from run to run, and passes either a counting save callback or nullptr where saves don't
 * matter. Spins go through the shared NineLineMath objects, which write into the record, and the
 * tests then compare its fields with values recomputed from the same slots.
 */
#include <gtest/gtest.h>

#include <array>

#include "SeededPlatform.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/QuillonProperties.h"
#include "games/nineline/SorvettaProperties.h"

namespace corvana::test {
namespace {

class NineLineRecords : public SeededPlatform {
protected:
    // Counts callback calls across all records of one test; a test with several phases has to set
    // it back to 0 itself.
    int saves = 0;
    std::function<void()> countSaves() {
        // The callback holds a pointer to the fixture, so a record given it must not outlive the
        // test.
        return [this] { ++saves; };
    }
};

// The card is a random draw, so just its range of 0 to 51 is checked. The slots are judged by the
// math of the record's own game, so the two arguments must belong together.
void expectFreshRound(const NineLineProperties& record, const NineLineMath& math) {
    EXPECT_EQ(record.gameId, 101);
    EXPECT_EQ(record.lines, 9);
    EXPECT_EQ(record.betPerLine, 1);
    EXPECT_TRUE(record.isTaken);
    EXPECT_EQ(record.gambleStep, 0);
    EXPECT_GE(record.gambleCard, 0);
    EXPECT_LE(record.gambleCard, 51);
    EXPECT_EQ(record.paid(), 0);
    EXPECT_TRUE(math.isNullResult(record.slots));
    EXPECT_FALSE(record.bonus);
}

TEST_F(NineLineRecords, StartWaitingForASpinOverANullResult) {
    KalimboProperties kalimbo(countSaves());
    SorvettaProperties sorvetta(countSaves());
    QuillonProperties quillon(countSaves());
    expectFreshRound(kalimbo, NineLineMath::kalimbo());
    expectFreshRound(sorvetta, NineLineMath::sorvetta());
    expectFreshRound(quillon, NineLineMath::quillon());
    EXPECT_EQ(kalimbo.bonusRopes, (std::array<int, 5>{-1, -1, -1, -1, -1}));
    EXPECT_FALSE(kalimbo.extraBonus);
    EXPECT_EQ(sorvetta.bonusGames, 0);
    EXPECT_EQ(quillon.bonusFrogs, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(quillon.bonusSelectors, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_FALSE(quillon.extraBonus);
    EXPECT_EQ(saves, 0);  // building the records stores nothing
}

TEST_F(NineLineRecords, TheDealerCardIsTheFirstDirectDraw) {
    // A second generator with the fixture's seed predicts the draw. This works because nothing has
    // drawn from the fixture's generator before the record is built.
    Xoshiro256 reference(kSeed);
    const int expected = Common::rangeOf(reference.next(), 0, 51);
    KalimboProperties record(nullptr);
    EXPECT_EQ(record.gambleCard, expected);
    EXPECT_EQ(Common::poolSize(), 0u);  // nothing pooled at construction
}

TEST_F(NineLineRecords, EverySpinResultSavesOnceEvenWithAnUnchangedWin) {
    KalimboProperties record(countSaves());
    // With no budget every result pays 0, the value left from the start.
    for (int spin = 1; spin <= 20; ++spin) {
        NineLineMath::kalimbo().getSpinResult(record, 0, 10, 95);
        ASSERT_EQ(record.paid(), 0);
        ASSERT_EQ(saves, spin);
    }
    // With a budget, changed and unchanged wins alike save exactly once.
    saves = 0;
    int changed = 0;
    for (int spin = 1; spin <= 300; ++spin) {
        const int before = record.paid();
        NineLineMath::kalimbo().getSpinResult(record, 1e9, 10, 95);
        changed += record.paid() != before;
        ASSERT_EQ(saves, spin);
    }
    // Guards the loop above: had no win changed, it would have shown the save count for unchanged
    // wins alone.
    EXPECT_GT(changed, 0);
}

TEST_F(NineLineRecords, TheSpinResultGoesIntoTheRecord) {
    SorvettaProperties record(countSaves());
    record.lines = 5;
    record.betPerLine = 3;
    int bonusSeen = 0;
    // Bonuses are rare, so the loop spins until it has met three, with 20000 spins as the limit.
    // Running out of spins fails the final check.
    for (int i = 0; i < 20000 && bonusSeen < 3; ++i) {
        // A result without a bonus may leave bonusGames as it was, so a count from an earlier
        // bonus must be cleared before the check for 0 below.
        record.resetRound();
        const NineLineSpin spin = NineLineMath::sorvetta().getSpinResult(record, 1e9, 10, 95);
        ASSERT_EQ(record.slots, spin.slots);
        // The win for 5 lines is per unit of bet: a getWin of 20 at 3 per line must be paid as 60.
        ASSERT_EQ(record.paid(), NineLineMath::sorvetta().getWin(record.slots, 5) * 3);
        const int count = NineLineMath::countBonusSymbols(record.slots);
        ASSERT_EQ(record.bonus, count >= 3);
        ASSERT_EQ(record.bonusGames, count >= 3 ? count - 2 : 0);
        bonusSeen += record.bonus;
    }
    EXPECT_EQ(bonusSeen, 3);
}

TEST_F(NineLineRecords, BonusSymbolsGiveBonusGamesInGame55) {
    // The last column is the bonusGames expected afterwards. Below three symbols it is the 7 set
    // beforehand; from three on it is the count less 2, so 5 symbols give 3 games.
    const struct {
        int count;
        bool bonus;
        int games;
    } cases[] = {{0, false, 7}, {2, false, 7}, {3, true, 1}, {4, true, 2}, {5, true, 3}};
    for (const auto& c : cases) {
        SorvettaProperties sorvetta(nullptr);
        KalimboProperties kalimbo(nullptr);
        sorvetta.bonusGames = 7;  // left alone unless a bonus is due
        sorvetta.setBonusSymbols(c.count);
        kalimbo.setBonusSymbols(c.count);
        EXPECT_EQ(sorvetta.bonus, c.bonus) << c.count;
        EXPECT_EQ(sorvetta.bonusGames, c.games) << c.count;
        EXPECT_EQ(kalimbo.bonus, c.bonus) << c.count;
    }
}

TEST_F(NineLineRecords, RoundResetClearsTheBonusState) {
    KalimboProperties kalimbo(nullptr);
    QuillonProperties quillon(nullptr);
    SorvettaProperties sorvetta(nullptr);
    // Every field checked below first gets a value other than its reset value, otherwise a reset
    // that skipped it would go unnoticed.
    kalimbo.bonus = quillon.bonus = sorvetta.bonus = true;
    kalimbo.bonusRopes = {3, 0, -1, -1, -1};
    kalimbo.extraBonus = quillon.extraBonus = true;
    quillon.bonusFrogs = {5, 5, 0, -1};
    quillon.bonusSelectors = {1, 2, 3, -1};
    sorvetta.bonusGames = 2;
    kalimbo.gambleStep = 4;
    // A new record starts with isTaken true, but a round reset must leave it false, so the two
    // states are not interchangeable.
    kalimbo.isTaken = true;

    kalimbo.resetRound();
    quillon.resetRound();
    sorvetta.resetRound();
    EXPECT_FALSE(kalimbo.bonus || quillon.bonus || sorvetta.bonus);
    EXPECT_EQ(kalimbo.bonusRopes, (std::array<int, 5>{-1, -1, -1, -1, -1}));
    EXPECT_FALSE(kalimbo.extraBonus || quillon.extraBonus);
    EXPECT_EQ(quillon.bonusFrogs, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(quillon.bonusSelectors, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(sorvetta.bonusGames, 0);
    EXPECT_EQ(kalimbo.gambleStep, 0);
    EXPECT_FALSE(kalimbo.isTaken);
}

}  // namespace
}  // namespace corvana::test
