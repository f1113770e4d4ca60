#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SeededPlatform.h"
#include "account/Common.h"
#include "games/book/BookMath.h"
#include "platform/DebugLog.h"
#include "platform/Random.h"

namespace corvana::test {
namespace {

const BookMath& math48() {
    return BookMath::vesperin();
}
const BookMath& math32() {
    return BookMath::tirvane();
}
const BookMath* bothGames[] = {&BookMath::vesperin(), &BookMath::tirvane()};

struct LineCase {
    int gameId;
    std::array<int, 5> line;
    LineWin expected;
};

TEST(BookLine, TheExamplesAndEdgesOfTheLineRule) {
    const LineCase cases[] = {
        // Two books alone are worth 10 by symbol 8's row, four 3s are worth 40.
        {48, {9, 9, 3, 3, 5}, {40, 3, 4}},
        // Three books 100, four 4s 40, five 4s 150.
        {48, {9, 9, 9, 4, 4}, {150, 4, 5}},
        {48, {9, 9, 9, 9, 9}, {5000, 9, 5}},
        {48, {8, 8, 9, 1, 1}, {100, 8, 3}},
        {48, {5, 5, 0, 0, 0}, {5, 5, 2}},
        {48, {9, 3, 3, 1, 1}, {5, 3, 3}},    // a leading book counts as a wild
        {48, {9, 9, 1, 2, 3}, {10, 9, 2}},   // two books by symbol 8's row
        {48, {3, 9, 3, 9, 3}, {150, 3, 5}},  // no doubling in game 48
        {48, {0, 1, 2, 3, 4}, {0, 0, 1}},    // a losing line still names a run
        {48, {0, 0, 1, 1, 1}, {0, 0, 2}},
        {32, {11, 11, 3, 3, 3}, {200, 3, 5}},       // 10 for two wilds, 5 x 2, then 100 x 2
        {32, {11, 11, 11, 11, 11}, {9000, 11, 5}},  // wilds alone are not doubled
        {32, {4, 4, 11, 4, 4}, {250, 4, 5}},
        {32, {0, 11, 2, 2, 2}, {4, 0, 2}},  // two 0s with a wild, 2 x 2
        {32, {9, 11, 9, 9, 2}, {250, 9, 4}},
        {32, {12, 12, 12, 1, 1}, {0, -1, 0}},  // bonus symbols never pay on a line
        {32, {11, 12, 5, 5, 5}, {0, 11, 1}},
        {32, {12, 11, 5, 5, 5}, {0, -1, 0}},
        {32, {11, 11, 0, 1, 1}, {10, 0, 3}},  // equal values: the longer run is reported
        {32, {0, 0, 1, 1, 1}, {2, 0, 2}},
        {32, {8, 8, 8, 8, 8}, {400, 8, 5}},
        {32, {8, 11, 11, 11, 11}, {800, 8, 5}},
        // Symbols out of range end a run and never pay.
        {48, {10, 10, 10, 10, 10}, {0, -1, 0}},
        {48, {3, 3, -1, 3, 3}, {0, 3, 2}},
        {32, {13, 0, 0, 0, 0}, {0, -1, 0}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "game " << c.gameId << ": " << c.line[0] << " " << c.line[1] << " "
                     << c.line[2] << " " << c.line[3] << " " << c.line[4]);
        const BookMath& math = *BookMath::forGame(c.gameId);
        EXPECT_EQ(math.getLineWin(c.line), c.expected);
        EXPECT_EQ(math.lineWin(c.line[0], c.line[1], c.line[2], c.line[3], c.line[4]),
                  c.expected.win);
    }
}

// The same rule said by sets: a run of length n has one identity, the first
// symbol that is not the wild (the wild when there is none); it holds when
// every other position is that identity or the wild, and a wild beside another
// identity applies the game's wild multiplier.
LineWin referenceLineWin(const BookTables& t, const std::array<int, 5>& line) {
    LineWin best;
    for (int n = 1; n <= 5; ++n) {
        int identity = t.wildSlotIndex;
        bool wildSeen = false, holds = true;
        for (int i = 0; i < n; ++i) {
            if (line[i] == t.wildSlotIndex) {
                wildSeen = true;
            } else if (identity == t.wildSlotIndex) {
                identity = line[i];
            } else if (line[i] != identity) {
                holds = false;
            }
        }
        if (!holds) continue;
        int row = identity;
        if (identity == t.bonusSlotIndex) {
            if (t.bonusRun == BonusRun::NeverPays) continue;
            row = t.bonusRunSymbol;
        }
        const bool doubled = identity != t.wildSlotIndex && wildSeen;
        const int value = t.payTable[row][n - 1] * (doubled ? t.wildLineMultiplier : 1);
        if (value >= best.win) best = {value, identity, n};
    }
    return best;
}

TEST(BookLine, EveryPossibleLineFollowsTheRuleAndTheTable) {
    for (const BookMath* math : bothGames) {
        const int n = math->symbolCount();
        int mismatches = 0;
        for (int key = 0; key < n * n * n * n * n; ++key) {
            std::array<int, 5> line{};
            for (int c = 4, k = key; c >= 0; --c, k /= n) line[c] = k % n;
            const LineWin expected = referenceLineWin(math->tables(), line);
            const LineWin got = math->getLineWin(line);
            const int table = math->lineWin(line[0], line[1], line[2], line[3], line[4]);
            if ((got != expected || table != expected.win) && ++mismatches < 5) {
                ADD_FAILURE() << "game " << math->gameId() << " line " << line[0] << " " << line[1]
                              << " " << line[2] << " " << line[3] << " " << line[4] << ": "
                              << got.win << "/" << got.symbol << "/" << got.length << ", table "
                              << table << ", expected " << expected.win << "/" << expected.symbol
                              << "/" << expected.length;
            }
        }
        EXPECT_EQ(mismatches, 0) << "game " << math->gameId();
    }
}

// A result from its three rows, each given for reels 0 to 4.
BookSlots fromRows(const std::array<int, 5>& top, const std::array<int, 5>& middle,
                   const std::array<int, 5>& bottom) {
    BookSlots slots{};
    for (int c = 0; c < 5; ++c) {
        slots[3 * c] = top[c];
        slots[3 * c + 1] = middle[c];
        slots[3 * c + 2] = bottom[c];
    }
    return slots;
}

// Reels 0 and 1 differ on every line, so no line pays; the bonus symbol on
// reels 2, 3 and 4.
BookSlots threeBonusSymbolsWithoutALine(int bonus) {
    return fromRows({0, 3, bonus, 1, 2}, {1, 4, 1, bonus, 3}, {2, 0, 2, 2, bonus});
}
// The middle row all books, the other rows breaking every other line.
const BookSlots kFiveBooksOnLine1 = fromRows({0, 1, 2, 3, 4}, {9, 9, 9, 9, 9}, {1, 2, 3, 4, 0});
// Symbol 3 on reels 0, 2 and 4; no line pays and no book shows.
const BookSlots kThreeOnThreeReels = fromRows({3, 0, 1, 0, 4}, {1, 4, 3, 1, 0}, {2, 5, 2, 2, 3});

struct ResultCase {
    const char* what;
    int gameId;
    BookSlots slots;
    int lines;
    int expanding;
    int win;      // getWin, bets per line
    int scatter;  // scatterWin
    int expansion;
};

TEST(BookResult, ScatterExpansionAndLinesAddUp) {
    const BookSlots twoBonus32 = [] {
        BookSlots s = threeBonusSymbolsWithoutALine(12);
        s[14] = 4;
        return s;
    }();
    const ResultCase cases[] = {
        {"three books, no line win", 48, threeBonusSymbolsWithoutALine(9), 9, -1, 18, 18, 0},
        {"three books, one line", 48, threeBonusSymbolsWithoutALine(9), 1, -1, 2, 2, 0},
        {"five books on line 1", 48, kFiveBooksOnLine1, 9, -1, 1800 + 5000, 1800, 0},
        {"five books, line 1 played alone", 48, kFiveBooksOnLine1, 1, -1, 200 + 5000, 200, 0},
        {"five books, no lines", 48, kFiveBooksOnLine1, 0, -1, 0, 0, 0},
        {"expansion of 3 on reels 0, 2, 4", 48, kThreeOnThreeReels, 9, 3, 45, 0, 45},
        {"the same without expansion", 48, kThreeOnThreeReels, 9, -1, 0, 0, 0},
        {"expansion on one line", 48, kThreeOnThreeReels, 1, 3, 5, 0, 5},
        {"the book never expands", 48, kFiveBooksOnLine1, 9, 9, 6800, 1800, 0},
        {"three bonus symbols", 32, threeBonusSymbolsWithoutALine(12), 9, -1, 45, 45, 0},
        {"two bonus symbols", 32, twoBonus32, 9, -1, 18, 18, 0},
        {"game 32 has no expansion", 32, twoBonus32, 9, 4, 18, 18, 0},
        {"lines above nine count nine", 48, kFiveBooksOnLine1, 12, -1, 6800, 1800, 0},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BookMath& math = *BookMath::forGame(c.gameId);
        EXPECT_EQ(math.getWin(c.slots, c.lines, c.expanding), c.win);
        EXPECT_EQ(math.scatterWin(c.slots, c.lines), c.scatter);
        EXPECT_EQ(math.expansionWin(c.slots, c.lines, c.expanding), c.expansion);
    }
    for (int l = 0; l < 9; ++l) {
        EXPECT_EQ(math48().lineWinOf(threeBonusSymbolsWithoutALine(9), l), 0) << l;
        EXPECT_EQ(math48().lineWinOf(kFiveBooksOnLine1, l), l == 0 ? 5000 : 0) << l;
        EXPECT_EQ(math48().lineWinOf(kThreeOnThreeReels, l), 0) << l;
    }
}

TEST(BookResult, SymbolsOutOfRangeNeverPayButTheRestStillCounts) {
    BookSlots slots = kFiveBooksOnLine1;
    slots[13] = 17;  // reel 4, middle: line 1 is four books now
    // Four books: the scatter 20 x 9, line 1 by symbol 8's row for four.
    EXPECT_EQ(math48().getWin(slots, 9), 180 + 1000);
    slots.fill(-1);
    EXPECT_EQ(math48().getWin(slots, 9), 0);
}

TEST(BookResult, TheExpandingSymbolPaysByTheReelsShowingIt) {
    struct Case {
        int symbol, reels, perLine;
    };
    // Part of the free games' edges: two reels pay only where the pay table's
    // entry for two is positive; a single reel never pays.
    const Case cases[] = {{8, 2, 10}, {0, 2, 0},    {0, 3, 5},  {8, 1, 0},
                          {5, 1, 0},  {7, 5, 2000}, {4, 4, 40}, {3, 0, 0}};
    for (const Case& c : cases) {
        BookSlots slots{};
        // The symbol in row 0 of the first reels, other symbols elsewhere.
        for (int r = 0; r < 5; ++r) {
            slots[3 * r] = r < c.reels ? c.symbol : (c.symbol + 3 + r) % 9;
            slots[3 * r + 1] = (c.symbol + 1 + r) % 9;
            slots[3 * r + 2] = (c.symbol + 2 + r) % 9;
        }
        EXPECT_EQ(math48().expansionWin(slots, 9, c.symbol), 9 * c.perLine)
            << "symbol " << c.symbol << " on " << c.reels << " reels";
        EXPECT_EQ(math48().expansionWin(slots, 3, c.symbol), 3 * c.perLine);
    }
}

TEST(BookTables, PoolsInSymbolOrderWithGame32sBonusWeightRaisedOnce) {
    const auto& pool48 = math48().slotsDistribution();
    const auto& pool32 = math32().slotsDistribution();
    ASSERT_EQ(pool48.size(), 247u);
    ASSERT_EQ(pool32.size(), 355u);
    for (const BookMath* math : bothGames) {
        const auto& pool = math->slotsDistribution();
        EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end()));
        for (int s = 0; s < math->symbolCount(); ++s)
            EXPECT_EQ(std::count(pool.begin(), pool.end(), s), math->distributionArray()[s]);
    }
    EXPECT_EQ(math32().distributionArray()[12], 19);
    EXPECT_EQ(math32().tables().distributionArray[12], 9) << "the tables stay as written";
    EXPECT_EQ(std::count(pool32.end() - 19, pool32.end(), 12), 19);
    // Another engine built from the same tables raises the weight once too.
    const BookMath again(book::tirvaneTables);
    EXPECT_EQ(again.slotsDistribution().size(), 355u);
    EXPECT_EQ(BookMath::forGame(52), nullptr);
    EXPECT_EQ(BookMath::forGame(0), nullptr);
}

TEST(BookTables, Game32sUsablePoolShrinksWithTheFreeGamesAwarded) {
    struct Case {
        int freeGames;
        int usableBonusEntries;
    };
    const Case cases[] = {{0, 9},
                          {15, 19},
                          {30, 18},
                          {45, 17},
                          {60, 16},
                          {270, 2},
                          {285, 1},
                          {300, 1},
                          {3000, 1},
                          // Counts that are no award: a count below one award cuts
                          // nothing, one below zero is the base game.
                          {1, 19},
                          {-15, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(math32().usablePoolSize(c.freeGames), 336 + c.usableBonusEntries)
            << c.freeGames << " free games";
        EXPECT_EQ(math48().usablePoolSize(c.freeGames), 247);
    }
}

TEST(BookTables, BookPaysText) {
    const std::tuple<int, int, const char*> cases[] = {
        {8, 2, "5 - 10000\n4 - 2000\n3 - 200\n2 - 20\n"},
        {0, 1, "5 - 100\n4 - 25\n3 - 5\n"},
        {7, 500, "5 - 1000000\n4 - 200000\n3 - 20000\n2 - 2500\n"},
        {9, 1, "5 - 200\n4 - 20\n3 - 2\n"},
        {-1, 1, ""},
        {10, 1, ""},
    };
    for (const auto& [symbol, bet, text] : cases)
        EXPECT_EQ(math48().getBonusSymbolPaymentsText(symbol, bet), text) << symbol;
}

class BookDraws : public SeededPlatform {};

TEST_F(BookDraws, AReelIsDrawnAndShuffledInTheStatedOrder) {
    // Game 48's pool: 0 at 0..39, 3 at 120..155, 9 at 240..246.
    ScriptedRandom scripted({
        0.0,    // index 0: symbol 0
        0.1,    // index 24: symbol 0 again, drawn again
        0.5,    // index 123: symbol 3
        0.99,   // index 244: symbol 9
        0.9,    // top takes the third of {0, 3, 9}: 9; left {0, 3}
        0.1,    // middle takes the first of {0, 3}: 0; left {3}
        0.7,    // bottom: the one left, still a draw
        0.123,  // not used by the reel
    });
    Common::useRandomSource(&scripted);
    const std::array<int, 3> column = math48().getRandomColumn(0, Draw::Direct);
    Common::useRandomSource(nullptr);
    EXPECT_EQ(column, (std::array<int, 3>{9, 0, 3}));
    EXPECT_EQ(scripted.used(), 7u);
}

TEST_F(BookDraws, PooledDrawsTakeThePoolFromItsEndInGame32sUsablePart) {
    // Game 32: 11 at 324..335, 12 at 336..354. In the base game 345 entries
    // are usable, so 0.97 takes index 334 (symbol 11); with 15 free games
    // awarded all 355 are, and the same number takes index 344 (symbol 12).
    std::vector<double> values(Common::poolCapacity, 0.0);
    values[Common::poolCapacity - 1] = 0.97;  // base reel: symbol 11
    values[Common::poolCapacity - 2] = 0.0;   // symbol 0
    values[Common::poolCapacity - 3] = 0.5;   // index 172: symbol 4
    values[Common::poolCapacity - 7] = 0.97;  // free-game reel: symbol 12
    values[Common::poolCapacity - 8] = 0.0;
    values[Common::poolCapacity - 9] = 0.5;  // index 177: symbol 4
    ScriptedRandom scripted(values);
    Common::useRandomSource(&scripted);
    const auto base = math32().getRandomColumn(0, Draw::Pooled);
    const auto free = math32().getRandomColumn(15, Draw::Pooled);
    Common::useRandomSource(nullptr);
    // Every shuffle number 0: the top takes the first, the second moves up.
    EXPECT_EQ(base, (std::array<int, 3>{11, 4, 0}));
    EXPECT_EQ(free, (std::array<int, 3>{12, 4, 0}));
    EXPECT_EQ(scripted.used(), Common::poolCapacity) << "only the pool's fill was direct";
    EXPECT_EQ(Common::poolSize(), Common::poolCapacity - 12);
}

bool reelsDiffer(const BookMath& math, const BookSlots& slots) {
    for (int c = 0; c < 5; ++c) {
        const int a = slots[3 * c], b = slots[3 * c + 1], d = slots[3 * c + 2];
        for (int s : {a, b, d})
            if (s < 0 || s >= math.symbolCount()) return false;
        if (a == b || a == d || b == d) return false;
    }
    return true;
}

TEST_F(BookDraws, EveryDrawnReelHoldsThreeDifferentSymbols) {
    for (const BookMath* math : bothGames) {
        for (int i = 0; i < 3000; ++i) {
            const Draw draw = i % 2 == 0 ? Draw::Direct : Draw::Pooled;
            ASSERT_TRUE(reelsDiffer(*math, math->getRandomSlots(i % 300, draw)));
        }
    }
}

TEST_F(BookDraws, NullResultsNeverPayNorAwardFreeGames) {
    for (const BookMath* math : bothGames) {
        for (int i = 0; i < 1000; ++i) {
            const int expanding = math->hasExpandingSymbol() ? i % 10 - 1 : -1;
            const BookSlots slots = math->getRandomNullSlots(expanding);
            ASSERT_TRUE(reelsDiffer(*math, slots));
            ASSERT_EQ(math->getWin(slots, 9, expanding), 0);
            // Game 48: at most two books; game 32: at most one bonus symbol.
            ASSERT_LE(math->countBonusSymbols(slots), math->gameId() == 48 ? 2 : 1);
        }
    }
}

TEST_F(BookDraws, SymbolsFollowTheUsablePoolAndAvoidTheGivenOnes) {
    const int n = 100000;
    struct Case {
        int freeGames;
        double bonusShare;
    };
    for (const Case& c : {Case{0, 9.0 / 345}, Case{15, 19.0 / 355}, Case{285, 1.0 / 337}}) {
        int bonus = 0;
        for (int i = 0; i < n; ++i)
            bonus += math32().getRandomSlot({}, c.freeGames, Draw::Direct) == 12;
        const double sd = std::sqrt(n * c.bonusShare * (1 - c.bonusShare));
        EXPECT_NEAR(bonus, n * c.bonusShare, 5 * sd) << c.freeGames << " free games";
    }
    for (int i = 0; i < 5000; ++i) {
        const Draw draw = i % 2 == 0 ? Draw::Direct : Draw::Pooled;
        const int s = math48().getRandomSlot({0, 1, 9}, 0, draw);
        ASSERT_TRUE(s >= 2 && s <= 8) << s;
    }
}

TEST_F(BookDraws, AvoidingEveryUsableSymbolGivesNoSymbolInsteadOfHanging) {
    std::vector<std::string> lines;
    auto old = debug::setSink([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(math48().getRandomSlot({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, Draw::Direct), -1);
    debug::setSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("getRandomSlot"), std::string::npos);
    // Symbol 12 alone is left and stays drawable with the deepest cut.
    EXPECT_EQ(math32().getRandomSlot({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3000, Draw::Direct),
              12);
}

struct BudgetCase {
    const char* what;
    int freeGames;
    int paid;
    double budget;
};

TEST_F(BookDraws, ABudgetBelowEveryWinAcceptsOnlyResultsWithoutOne) {
    // Base game: a result without a win costs 0. Free games: the pending
    // total, which the budget already covers.
    const BudgetCase cases[] = {
        {"base, budget 0", 0, 0, 0.0},
        {"base, budget below a credit", 0, 0, 9.99},
        {"free games, budget the pending total", 15, 40, 400.0},
    };
    for (const BookMath* math : bothGames) {
        for (const BudgetCase& c : cases) {
            SCOPED_TRACE(testing::Message() << math->gameId() << ": " << c.what);
            int drawn = 0;
            for (int i = 0; i < 3000; ++i) {
                const BookSpin spin =
                    math->drawSpinResult({9, 1, c.freeGames, c.paid, -1}, c.budget, 10, 95);
                ASSERT_EQ(spin.win, 0);
                ASSERT_NE(spin.source, SpinSource::BudgetNull);
                ASSERT_TRUE(reelsDiffer(*math, spin.slots));
                drawn += spin.source == SpinSource::Drawn;
            }
            EXPECT_GT(drawn, 0);
        }
    }
}

TEST_F(BookDraws, ANegativeBudgetTakesANullResultAfterTheLastAttempt) {
    const BudgetCase cases[] = {
        {"base", 0, 0, -1.0},
        {"free games", 10, 0, -1.0},
        {"free games below the pending total", 15, 41, 400.0},
    };
    for (const BookMath* math : bothGames) {
        for (const BudgetCase& c : cases) {
            SCOPED_TRACE(testing::Message() << math->gameId() << ": " << c.what);
            for (int i = 0; i < 40; ++i) {
                const BookSpin spin =
                    math->drawSpinResult({9, 1, c.freeGames, c.paid, 2}, c.budget, 10, 95);
                if (spin.source == SpinSource::ForcedNull) continue;
                ASSERT_EQ(spin.source, SpinSource::BudgetNull);
                ASSERT_EQ(spin.attempts, BookMath::maxAttempts);
                ASSERT_EQ(spin.win, 0);
                ASSERT_EQ(math->getWin(spin.slots, 9, 2), 0);
            }
        }
    }
}

TEST_F(BookDraws, AcceptedResultsFitTheBudgetWithThePendingTotalAndTheMultiplier) {
    struct Case {
        int lines, bet, freeGames, paid;
        double budget;
    };
    const Case cases[] = {{9, 1, 0, 0, 100},    {9, 5, 0, 0, 2000},  {1, 1, 0, 0, 60},
                          {9, 1, 15, 30, 1000}, {5, 2, 30, 0, 3000}, {9, 1, 10, 20, 700}};
    for (const BookMath* math : bothGames) {
        for (const Case& c : cases) {
            const int multiplier = c.freeGames > 0 ? math->tables().bonusMulti : 1;
            int largest = 0;
            for (int i = 0; i < 3000; ++i) {
                const BookSpin spin = math->drawSpinResult(
                    {c.lines, c.bet, c.freeGames, c.paid, math->gameId() == 48 ? 5 : -1}, c.budget,
                    10, 95);
                const int expanding = math->gameId() == 48 ? 5 : -1;
                ASSERT_EQ(spin.win, math->getWin(spin.slots, c.lines, expanding));
                const int pending = c.freeGames > 0 ? c.paid : 0;
                ASSERT_LE((pending + multiplier * c.bet * spin.win) * 10.0, c.budget);
                largest = std::max(largest, spin.win);
            }
            EXPECT_GT(largest, 0) << "the budget holds back only what it cannot pay";
        }
    }
}

TEST_F(BookDraws, TheNullShareFollowsTheBudgetCorrectionInTheBaseGameOnly) {
    const int n = 20000;
    for (const BookMath* math : bothGames) {
        int forced = 0;
        for (int i = 0; i < n; ++i) {
            const BookSpin spin = math->drawSpinResult({}, 1e12, 10, 95);
            if (spin.source == SpinSource::ForcedNull) {
                ++forced;
                ASSERT_EQ(math->getWin(spin.slots, 9), 0);
                ASSERT_EQ(spin.attempts, 0);
            } else {
                ASSERT_EQ(spin.attempts, 1) << "a budget this large takes the first result";
            }
        }
        const double p = 1 - 95.0 / math->tables().percentageCorrection;
        EXPECT_NEAR(forced / double(n), p, 5 * std::sqrt(p * (1 - p) / n)) << math->gameId();
    }
    // With 95: about 23.4 % in game 48, 27.5 % in game 32.
    EXPECT_NEAR(math48().forcedNullShare(95), 0.234, 0.0005);
    EXPECT_NEAR(math32().forcedNullShare(95), 0.275, 0.0005);
    for (int i = 0; i < 300; ++i) {
        EXPECT_NE(math48().drawSpinResult({}, 1e12, 10, 124).source, SpinSource::ForcedNull);
        EXPECT_EQ(math48().drawSpinResult({}, 1e12, 10, 0).source, SpinSource::ForcedNull);
        // Free games never take the null share, whatever the percentage.
        EXPECT_NE(math32().drawSpinResult({9, 1, 15, 0, -1}, 1e12, 10, 0).source,
                  SpinSource::ForcedNull);
    }
}

// A pooled spin result tests the pool for head-room once per result and,
// where redraws would run past its end, draws the result again number by
// number. Either way it must take exactly the numbers getRandomSlots takes
// one by one: for every place of the pool's end within a result's reach
// (none, partway, after a run of redraws), the same reels, the same numbers
// left, and the same next number.
TEST(BookPool, AResultNearThePoolsEndTakesTheNumbersOneByOne) {
    struct Drawn {
        BookSlots slots{};
        std::size_t left = 0;
        double next = 0;
    };
    // The pool filled, then drawn down to `left` numbers before the result.
    const auto drawnWith = [](std::uint64_t seed, std::size_t left, auto&& draw) {
        Xoshiro256 generator(seed);
        Common::useRandomSource(&generator);
        Common::resetPool();
        Common::rand(Draw::Pooled);
        while (Common::poolSize() > left) Common::rand(Draw::Pooled);
        Drawn drawn;
        drawn.slots = draw();
        drawn.left = Common::poolSize();
        drawn.next = Common::rand(Draw::Pooled);
        Common::useRandomSource(nullptr);
        Common::resetPool();
        return drawn;
    };
    // Free games: no null share, and a budget that takes the first result.
    // Game 32's thirty free games cut its pool, game 48's bonus symbol is
    // the most frequent: both redraw often.
    for (const BookMath* math : bothGames) {
        for (const int freeGames : {10, 30}) {
            const BookRound round{9, 1, freeGames, 0, -1};
            for (std::size_t left = 0; left <= 90; ++left) {
                const std::uint64_t seed = 1000 * left + freeGames;
                const Drawn spin = drawnWith(
                    seed, left, [&] { return math->drawSpinResult(round, 1e13, 10, 95).slots; });
                const Drawn oneByOne = drawnWith(
                    seed, left, [&] { return math->getRandomSlots(freeGames, Draw::Pooled); });
                const std::string where = "game " + std::to_string(math->gameId()) + ", " +
                                          std::to_string(freeGames) + " free games, " +
                                          std::to_string(left) + " numbers left";
                ASSERT_EQ(spin.slots, oneByOne.slots) << where;
                ASSERT_EQ(spin.left, oneByOne.left) << where;
                ASSERT_EQ(spin.next, oneByOne.next) << where;
            }
        }
    }
}

}  // namespace
}  // namespace corvana::test
