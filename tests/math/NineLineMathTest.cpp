#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "SeededPlatform.h"
#include "account/BudgetLedger.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/NineLineMath.h"
#include "platform/DebugLog.h"

namespace corvana::test {
namespace {

const NineLineMath& math52() {
    return NineLineMath::kalimbo();
}
const NineLineMath& math58() {
    return NineLineMath::quillon();
}
const NineLineMath* allGames[] = {&NineLineMath::kalimbo(), &NineLineMath::sorvetta(),
                                  &NineLineMath::quillon()};

struct LineCase {
    int gameId;
    std::array<int, 5> line;
    LineWin expected;
};

TEST(NineLineLine, WinsOfTypicalAndEdgeLines) {
    const LineCase cases[] = {
        {52, {3, 3, 3, 1, 2}, {10, 3, 3}},
        {52, {1, 2, 4, 4, 4}, {20, 4, 3}},   // three from the right
        {52, {6, 6, 6, 3, 3}, {100, 3, 5}},  // tie: the later pattern is reported
        {52, {2, 6, 2, 2, 2}, {50, 2, 5}},   // an ordinary symbol accepts wilds
        {52, {6, 6, 6, 6, 6}, {2000, 6, 5}},
        {52, {6, 7, 7, 7, 7}, {1000, 7, 4}},  // a wild never joins a jackpot
        {52, {7, 6, 7, 7, 7}, {200, 7, 3}},   // only from the right
        {52, {8, 3, 3, 3, 3}, {30, 3, 4}},    // a leading bonus symbol still lets P4 pay
        {52, {8, 8, 8, 8, 8}, {0, -1, 0}},    // bonus symbols never pay on a line
        {52, {6, 6, 6, 7, 7}, {100, 6, 3}},
        {52, {7, 7, 7, 6, 6}, {200, 7, 3}},
        {52, {7, 7, 7, 7, 7}, {5000, 7, 5}},
        {52, {0, 1, 1, 1, 0}, {0, -1, 0}},  // the middle three alone never pay
        {52, {3, 3, 6, 4, 4}, {20, 4, 3}},  // left and right runs: the larger, not the sum
        {52, {6, 6, 2, 6, 2}, {50, 2, 5}},  // leading wilds take the first ordinary symbol
        {52, {6, 3, 6, 4, 6}, {20, 4, 3}},
        {52, {6, 6, 8, 0, 0}, {0, -1, 0}},  // a wild never joins a bonus symbol
        {52, {6, 6, 6, 6, 8}, {500, 6, 4}},
        {52, {0, 0, 0, 0, 0}, {10, 0, 5}},
        {52, {5, 5, 5, 5, 1}, {100, 5, 4}},
        {52, {1, 5, 5, 5, 5}, {100, 5, 4}},
        {52, {3, 6, 3, 6, 3}, {100, 3, 5}},
        {52, {0, 1, 2, 3, 4}, {0, -1, 0}},
        {55, {7, 7, 7, 7, 7}, {5000, 7, 5}},  // 55 shares 52's pay table
        {58, {0, 0, 0, 0, 0}, {20, 0, 5}},
        {58, {7, 7, 7, 7, 7}, {10000, 7, 5}},
        {58, {2, 2, 2, 2, 2}, {75, 2, 5}},
        {58, {3, 3, 3, 3, 0}, {50, 3, 4}},
        {58, {6, 6, 6, 3, 3}, {100, 3, 5}},
        {58, {6, 6, 6, 6, 3}, {250, 6, 4}},
        {52, {9, 3, 3, 3, 3}, {30, 3, 4}},  // a symbol out of range never pays
        {52, {-1, -1, -1, -1, -1}, {0, -1, 0}},
        {52, {6, 6, 42, 2, 2}, {0, -1, 0}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.gameId << ": " << c.line[0] << c.line[1]
                                        << c.line[2] << c.line[3] << c.line[4]);
        const LineWin got = NineLineMath::forGame(c.gameId)->getLineWin(c.line);
        EXPECT_EQ(got.win, c.expected.win);
        EXPECT_EQ(got.symbol, c.expected.symbol);
        EXPECT_EQ(got.length, c.expected.length);
        // The run the line pays lies from the left or ends on the right, and holds only its
        // symbol and wilds.
        const int first = NineLineMath::forGame(c.gameId)->runStart(c.line);
        if (got.win <= 0) {
            EXPECT_EQ(first, 0);
            continue;
        }
        EXPECT_TRUE(first == 0 || first + got.length == 5) << "first " << first;
        for (int reel = first; reel < first + got.length; ++reel)
            EXPECT_TRUE(c.line[reel] == got.symbol || c.line[reel] == 6) << "reel " << reel;
    }
}

TEST(NineLineMathTest, ThePayingRunStartsWhereItsPatternDoes) {
    const std::pair<std::array<int, 5>, int> cases[] = {
        {{3, 3, 3, 0, 1}, 0},  // three from the left
        {{0, 1, 3, 3, 3}, 2},  // three ending on the right
        {{0, 4, 4, 4, 4}, 1},  // four ending on the right
        {{7, 6, 7, 7, 7}, 2},  // jackpots only from the right
        {{3, 3, 6, 4, 4}, 2},  // the larger of two runs
        {{2, 2, 2, 2, 2}, 0},  // five
        {{0, 1, 2, 3, 4}, 0},  // nothing pays
    };
    const NineLineMath& math = *NineLineMath::forGame(52);
    for (const auto& [line, first] : cases)
        EXPECT_EQ(math.runStart(line), first)
            << line[0] << line[1] << line[2] << line[3] << line[4];
}

// The same rule said differently: a pattern is a run of an ordinary symbol t
// when every position holds t or the wild and at least one holds t; a run of
// wilds when all are wilds; a run of jackpots when all are jackpots.
LineWin referenceLineWin(const NineLineTables& tables, const std::array<int, 5>& line) {
    constexpr int patterns[5][2] = {{0, 3}, {0, 4}, {0, 5}, {1, 4}, {2, 3}};
    LineWin best;
    for (const auto& p : patterns) {
        for (int t = 0; t <= 7; ++t) {
            bool run = true, seen = false;
            for (int i = p[0]; i < p[0] + p[1]; ++i) {
                const int x = line[i];
                if (t <= 5) {
                    run = run && (x == t || x == 6);
                    seen = seen || x == t;
                } else {
                    run = run && x == t;
                    seen = true;
                }
            }
            if (run && seen && tables.payTable[t][p[1] - 1] >= best.win)
                best = {tables.payTable[t][p[1] - 1], t, p[1]};
        }
    }
    return best;
}

TEST(NineLineLine, EveryPossibleLineFollowsTheRuleInEveryGame) {
    for (const NineLineMath* math : allGames) {
        int mismatches = 0;
        for (int key = 0; key < 59049; ++key) {
            std::array<int, 5> line{};
            for (int c = 4, k = key; c >= 0; --c, k /= 9) line[c] = k % 9;
            const LineWin expected = referenceLineWin(math->tables(), line);
            const LineWin got = math->getLineWin(line);
            const int table = math->lineWin(line[0], line[1], line[2], line[3], line[4]);
            if (got != expected || table != expected.win) {
                if (++mismatches < 5)
                    ADD_FAILURE() << "game " << math->gameId() << " line " << line[0] << line[1]
                                  << line[2] << line[3] << line[4] << ": " << got.win << "/"
                                  << got.symbol << "/" << got.length << ", table " << table
                                  << ", expected " << expected.win << "/" << expected.symbol << "/"
                                  << expected.length;
            }
        }
        EXPECT_EQ(mismatches, 0) << "game " << math->gameId();
    }
}

// Top row 3 3 3 0 1 pays 10 on line 2; no other line pays.
constexpr NineLineSlots kTopRowWin{3, 0, 1, 3, 1, 0, 3, 2, 4, 0, 4, 2, 1, 5, 0};

TEST(NineLineResult, OnlyThePlayedLinesCount) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 10}, {9, 10}, {42, 10}, {-3, 0}};
    for (const auto& [lines, win] : cases)
        EXPECT_EQ(math52().getWin(kTopRowWin, lines), win) << lines;
}

TEST(NineLineResult, LineWinsAddUp) {
    // Every row 0 0 0 0 0 ... cannot be (a reel holds different symbols), so:
    // rows 5 5 5 5 5 / 0 0 0 0 0 / 1 1 1 1 1 on 52: lines 1..3 pay 500 + 10 + 20.
    NineLineSlots slots{};
    for (int c = 0; c < 5; ++c) {
        slots[3 * c] = 0;
        slots[3 * c + 1] = 5;
        slots[3 * c + 2] = 1;
    }
    EXPECT_EQ(math52().getWin(slots, 1), 500);
    EXPECT_EQ(math52().getWin(slots, 3), 530);
    // Lines 4 to 9 cross the rows: 0 5 1 5 0 and the like pay nothing.
    EXPECT_EQ(math52().getWin(slots, 9), 530);
    EXPECT_EQ(math58().getWin(slots, 3), 250 + 20 + 50);
}

TEST(NineLineResult, BonusSymbolsCountAnywhere) {
    NineLineSlots slots = kTopRowWin;
    EXPECT_EQ(NineLineMath::countBonusSymbols(slots), 0);
    slots[2] = 8;   // reel 0, bottom
    slots[8] = 8;   // reel 2, bottom
    slots[12] = 8;  // reel 4, top
    EXPECT_EQ(NineLineMath::countBonusSymbols(slots), 3);
    EXPECT_FALSE(math52().isNullResult(slots));
}

TEST(NineLineTables, WeightedPoolsInSymbolOrder) {
    const std::pair<const NineLineMath*, std::size_t> sizes[] = {
        {allGames[0], 190}, {allGames[1], 286}, {allGames[2], 287}};
    for (const auto& [math, size] : sizes) {
        const auto& pool = math->slotsDistribution();
        ASSERT_EQ(pool.size(), size);
        EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end()));
        for (int s = 0; s < 9; ++s)
            EXPECT_EQ(std::count(pool.begin(), pool.end(), s), math->tables().weights[s]);
    }
    EXPECT_EQ(NineLineMath::forGame(48), nullptr);
    EXPECT_EQ(NineLineMath::forGame(0), nullptr);
}

TEST(NineLineBudget, BonusWinsCountThePendingWin) {
    // (multiplier x total bet + paid) x denomination against the budget.
    EXPECT_TRUE(NineLineBonusMath::bonusWinFits(10, 18, 20, 10, 2000));  // (180 + 20) x 10
    EXPECT_FALSE(NineLineBonusMath::bonusWinFits(10, 18, 21, 10, 2000));
    EXPECT_FALSE(NineLineBonusMath::bonusWinFits(1, 1, 0, 10, 9.99));
    EXPECT_TRUE(NineLineBonusMath::bonusWinFits(0, 45, 100, 10, -50));  // a loss always fits
    EXPECT_DOUBLE_EQ(BudgetLedger::betShare(27, 10, 95), 256.5);
}

class NineLineDraws : public SeededPlatform {};

TEST_F(NineLineDraws, AReelIsDrawnAndShuffledInTheStatedOrder) {
    // Game 52's pool: symbol 0 at 0..55, 1 at 56..95, ..., 8 at 184..189.
    ScriptedRandom scripted({
        0.0,    // index 0: symbol 0
        0.1,    // index 19: symbol 0 again, drawn again
        0.5,    // index 95: symbol 1
        0.99,   // index 188: symbol 8
        0.9,    // top takes the third of {0, 1, 8}: 8; left {0, 1}
        0.1,    // middle takes the first of {0, 1}: 0; left {1}
        0.7,    // bottom: the one left, still a draw
        0.123,  // not used by the reel
    });
    Common::useRandomSource(&scripted);
    const std::array<int, 3> column = math52().getRandomColumn();
    Common::useRandomSource(nullptr);
    EXPECT_EQ(column, (std::array<int, 3>{8, 0, 1}));
    EXPECT_EQ(scripted.used(), 7u);
}

TEST_F(NineLineDraws, PooledDrawsTakeThePoolFromItsEnd) {
    // The pool is filled in order, so the last numbers handed out come first.
    std::vector<double> values(Common::poolCapacity, 0.0);
    values[Common::poolCapacity - 1] = 0.99;  // first pooled: symbol 8
    values[Common::poolCapacity - 2] = 0.0;   // then symbol 0
    values[Common::poolCapacity - 3] = 0.5;   // then symbol 1
    values[Common::poolCapacity - 4] = 0.0;   // positions: take the first each time
    values[Common::poolCapacity - 5] = 0.0;
    values[Common::poolCapacity - 6] = 0.0;
    ScriptedRandom scripted(values);
    Common::useRandomSource(&scripted);
    const std::array<int, 3> column = math52().getRandomColumn(Draw::Pooled);
    Common::useRandomSource(nullptr);
    // remaining {8, 0, 1}: first -> 8 (1 moves to its place), first -> 1, then 0.
    EXPECT_EQ(column, (std::array<int, 3>{8, 1, 0}));
    EXPECT_EQ(scripted.used(), Common::poolCapacity);
    EXPECT_EQ(Common::poolSize(), Common::poolCapacity - 6);
}

bool reelsDiffer(const NineLineSlots& slots) {
    for (int c = 0; c < 5; ++c) {
        const int a = slots[3 * c], b = slots[3 * c + 1], d = slots[3 * c + 2];
        if (a == b || a == d || b == d || a < 0 || a > 8 || b < 0 || b > 8 || d < 0 || d > 8)
            return false;
    }
    return true;
}

TEST_F(NineLineDraws, EveryDrawnReelHoldsThreeDifferentSymbols) {
    for (const NineLineMath* math : allGames) {
        for (int i = 0; i < 3000; ++i) {
            ASSERT_TRUE(reelsDiffer(math->getRandomSlots(i % 2 == 0 ? Draw::Direct : Draw::Pooled)))
                << math->gameId();
        }
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(reelsDiffer(math->getRandomNullSlots()));
    }
}

TEST_F(NineLineDraws, NullResultsNeverPayAndNeverStartABonus) {
    for (const NineLineMath* math : allGames) {
        for (int i = 0; i < 1000; ++i) {
            const NineLineSlots slots = math->getRandomNullSlots();
            ASSERT_EQ(math->getWin(slots, 9), 0);
            ASSERT_LT(NineLineMath::countBonusSymbols(slots), 3);
        }
    }
}

TEST_F(NineLineDraws, SymbolsFollowTheWeightsAndAvoidTheGivenOnes) {
    const NineLineMath& math = math52();
    const int n = 190000;
    std::array<int, 9> counts{};
    for (int i = 0; i < n; ++i) ++counts[math.getRandomSlot({})];
    for (int s = 0; s < 9; ++s) {
        const double p = math.tables().weights[s] / 190.0;
        const double sd = std::sqrt(n * p * (1 - p));
        EXPECT_NEAR(counts[s], n * p, 5 * sd) << "symbol " << s;
    }
    const std::vector<int> avoid{0, 1, 6};
    for (int i = 0; i < 5000; ++i) {
        const int s = math.getRandomSlot(avoid, i % 2 == 0 ? Draw::Direct : Draw::Pooled);
        ASSERT_TRUE(s != 0 && s != 1 && s != 6) << s;
        const int t = math.getRandomSlot({2, 8}, i % 2 == 0 ? Draw::Direct : Draw::Pooled);
        ASSERT_TRUE(t != 2 && t != 8) << t;
    }
}

TEST_F(NineLineDraws, AvoidingEverySymbolGivesNoSymbolInsteadOfHanging) {
    std::vector<std::string> lines;
    auto old = debug::setSink([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(math52().getRandomSlot(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}), -1);
    debug::setSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("getRandomSlot"), std::string::npos);
}

TEST_F(NineLineDraws, ABudgetOfZeroOrBelowNeverAcceptsALineWin) {
    for (const NineLineMath* math : allGames) {
        for (double budget : {0.0, -1.0, -5000.0}) {
            int bonuses = 0;
            for (int i = 0; i < 6000; ++i) {
                const NineLineSpin spin = math->drawSpinResult(9, 1, budget, 10, 95);
                ASSERT_EQ(spin.win, 0);
                ASSERT_TRUE(reelsDiffer(spin.slots));
                bonuses += spin.bonusSymbols >= 3;
            }
            // Only the line win is tested: a bonus may still start.
            EXPECT_GT(bonuses, 0) << "game " << math->gameId() << " budget " << budget;
        }
    }
}

TEST_F(NineLineDraws, AcceptedWinsFitTheBudget) {
    const struct {
        int lines, bet;
        double budget;
    } cases[] = {{9, 1, 50}, {9, 5, 500}, {1, 1, 30}, {5, 2, 1000}};
    for (const NineLineMath* math : allGames) {
        for (const auto& c : cases) {
            int maxSeen = 0;
            for (int i = 0; i < 2000; ++i) {
                const NineLineSpin spin = math->drawSpinResult(c.lines, c.bet, c.budget, 10, 95);
                ASSERT_LE(c.bet * spin.win * 10.0, c.budget);
                ASSERT_EQ(spin.win, math->getWin(spin.slots, c.lines));
                maxSeen = std::max(maxSeen, spin.win);
            }
            EXPECT_GT(maxSeen, 0);  // the budget holds back only what it cannot pay
        }
    }
}

TEST_F(NineLineDraws, NullShareFollowsTheBudgetCorrection) {
    const int n = 20000;
    for (const NineLineMath* math : allGames) {
        int forced = 0;
        for (int i = 0; i < n; ++i) {
            const NineLineSpin spin = math->drawSpinResult(9, 1, 1e9, 10, 95);
            if (spin.forcedNull) {
                ++forced;
                ASSERT_TRUE(math->isNullResult(spin.slots));
            }
        }
        const double p = 1 - 95.0 / math->percentageCorrection();
        EXPECT_NEAR(forced / double(n), p, 5 * std::sqrt(p * (1 - p) / n)) << math->gameId();
    }
    // A percentage at the correction never forces; a percentage of 0 always does.
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(math52().drawSpinResult(9, 1, 1e9, 10, 163).forcedNull);
        EXPECT_TRUE(math52().drawSpinResult(9, 1, 1e9, 10, 0).forcedNull);
    }
}

TEST_F(NineLineDraws, ABudgetThatIsNotANumberIsTakenAsZero) {
    std::vector<std::string> lines;
    auto old = debug::setSink([&](std::string_view l) { lines.emplace_back(l); });
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(math52().drawSpinResult(9, 1, std::nan(""), 10, 95).win, 0);
    debug::setSink(old);
    EXPECT_FALSE(lines.empty());
}

}  // namespace
}  // namespace corvana::test
