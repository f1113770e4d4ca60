// The free-game presentation maths of the book games: game 48's expanding
// symbol action, game 32's masked reveal and the win check's multiplier.

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "SeededPlatform.h"
#include "account/Common.h"
#include "games/book/BookMath.h"
#include "games/book/BookTables.h"
#include "games/book/ExpandingSymbolAction.h"
#include "games/book/MaskedReveal.h"
#include "games/nineline/NineLineTables.h"
#include "lobby/CardsBonus.h"

namespace corvana::test {
namespace {

using Step = ExpandingSymbolAction::Step;
using Kind = ExpandingSymbolAction::Step::Kind;

// A result of reels given top to bottom.
BookSlots reels(std::array<std::array<int, 3>, 5> r) {
    // Cells are stored reel by reel, so position 3 * c + row puts the middle cell of reel 0 at 1
    // and the bottom cell of reel 1 at 5. The position lists in the tests below use this
    // numbering; p / 3 gives the reel back and p % 3 the row.
    BookSlots slots{};
    for (int c = 0; c < 5; ++c)
        for (int row = 0; row < 3; ++row) slots[3 * c + row] = r[c][row];
    return slots;
}

// The duration is written out as fills * 400 + (lines + 1) * 300, the extra 300 being the
// finishing step. A symbol that shows but whose table entry is 0 must behave like an absent one:
// no fills, no holding cells and no time.
TEST(ExpandingSymbol, FillsTheReelsItShowsOnThenPaysEveryPlayedLine) {
    // The rows below are filled by position, so symbol, lines, bet, reels and perLineWin must keep
    // this order; swapping two of these ints would still compile.
    struct Case {
        const char* name;
        BookSlots slots;
        int symbol, lines, bet;
        int reels, perLineWin;
        std::vector<int> fills;
        int durationMs;
    };
    // In the first row symbol 8 sits at positions 1 and 5. The other cells of those two reels are
    // 0, 2, 3 and 4, which gives four fills, and nine lines plus the finish give ten waits of 300
    // ms: 4600 ms in all. The bet is already inside perLineWin: the last row expects 1000000 per
    // line at bet 500, an entry of 2000.
    const Case cases[] = {
        {"symbol 8 on reels 0 and 1, 9 lines",
         reels({{{0, 8, 1}, {2, 3, 8}, {0, 1, 2}, {3, 4, 5}, {0, 1, 2}}}),
         8,
         9,
         1,
         2,
         10,
         {0, 2, 3, 4},
         4 * 400 + 10 * 300},
        {"symbol 3 on reels 0, 2 and 4 at 1 line, bet 2",
         reels({{{3, 0, 1}, {0, 1, 2}, {0, 3, 1}, {0, 1, 2}, {1, 2, 3}}}),
         3,
         1,
         2,
         3,
         10,
         {1, 2, 6, 8, 12, 13},
         6 * 400 + 2 * 300},
        {"symbol 0 on three reels pays 5 per line",
         reels({{{0, 1, 2}, {0, 1, 2}, {4, 0, 1}, {1, 2, 3}, {1, 2, 3}}}),
         0,
         9,
         1,
         3,
         5,
         {1, 2, 4, 5, 6, 8},
         6 * 400 + 10 * 300},
        {"symbol 0 on two reels: its entry is 0",
         reels({{{0, 1, 2}, {0, 1, 2}, {4, 5, 1}, {1, 2, 3}, {1, 2, 3}}}),
         0,
         9,
         1,
         2,
         0,
         {},
         0},
        {"symbol 8 on a single reel",
         reels({{{0, 8, 1}, {0, 1, 2}, {0, 1, 2}, {3, 4, 5}, {0, 1, 2}}}),
         8,
         9,
         1,
         1,
         0,
         {},
         0},
        {"symbol 7 nowhere",
         reels({{{0, 8, 1}, {0, 1, 2}, {0, 1, 2}, {3, 4, 5}, {0, 1, 2}}}),
         7,
         9,
         1,
         0,
         0,
         {},
         0},
        {"symbol 7 on five reels at bet 500",
         reels({{{7, 0, 1}, {0, 7, 1}, {0, 1, 7}, {7, 0, 1}, {0, 7, 1}}}),
         7,
         5,
         500,
         5,
         1000000,
         {1, 2, 3, 5, 6, 7, 10, 11, 12, 14},
         10 * 400 + 6 * 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExpandingSymbolAction action(BookMath::vesperin(), c.slots, c.symbol, c.lines, c.bet);
        EXPECT_EQ(action.shown(), c.perLineWin > 0);
        EXPECT_EQ(action.perLineWin(), c.perLineWin);
        EXPECT_EQ(action.total(), c.perLineWin * c.lines);
        EXPECT_EQ(action.fills(), c.fills);
        EXPECT_EQ(action.durationMs(), c.durationMs);
        // The reel count is compared only for a paying action; the counts in the rows that pay
        // nothing just describe their layout.
        if (c.perLineWin > 0) {
            EXPECT_EQ(action.reels(), c.reels);
        }
        // Holding lists cells, not reels. The sizes agree because the symbol appears at most once
        // on a reel in these rows.
        EXPECT_EQ(action.holding().size(),
                  c.perLineWin > 0 ? static_cast<std::size_t>(c.reels) : 0u);
    }
}

TEST(ExpandingSymbol, StepsFillThenPayLineByLineWithTheRunningAmount) {
    const BookSlots slots = reels({{{0, 8, 1}, {2, 3, 8}, {0, 1, 2}, {3, 4, 5}, {0, 1, 2}}});
    const ExpandingSymbolAction action(BookMath::vesperin(), slots, 8, 9, 1);
    // A step holds its kind, the position filled, the line paid, the running amount and the delay
    // in ms. Fields that do not apply are -1 for the position and 0 for the line or amount.
    std::vector<Step> expected = {
        {Kind::Fill, 0, 0, 0, 400},
        {Kind::Fill, 2, 0, 0, 400},
        {Kind::Fill, 3, 0, 0, 400},
        {Kind::Fill, 4, 0, 0, 400},
    };
    for (int line = 1; line <= 9; ++line)
        expected.push_back({Kind::PayLine, -1, line, 10 * line, 300});
    // The finish repeats the full 90 and has its own 300 ms wait, so the delays sum to 4 * 400 + 9
    // * 300 + 300 = 4600.
    expected.push_back({Kind::Finish, -1, 0, 90, 300});
    const std::vector<Step> steps = action.steps();
    EXPECT_EQ(steps, expected);
    const int delays = std::accumulate(steps.begin(), steps.end(), 0,
                                       [](int sum, const Step& s) { return sum + s.delayMs; });
    EXPECT_EQ(delays, action.durationMs());
    EXPECT_EQ(action.holding(), (std::vector<int>{1, 5}));
}

TEST(ExpandingSymbol, NoActionForTheBookAGameWithoutExpansionOrBadSymbols) {
    // The book, symbol 9, is put on three reels so that a missing action cannot be put down to too
    // few reels. The other values tried, -1, 10 and 100, are no symbols of the game.
    const BookSlots slots = reels({{{9, 0, 1}, {0, 9, 1}, {0, 1, 9}, {2, 0, 1}, {0, 2, 1}}});
    for (int symbol : {9, -1, 10, 100}) {
        const ExpandingSymbolAction action(BookMath::vesperin(), slots, symbol, 9, 1);
        EXPECT_FALSE(action.shown()) << symbol;
        EXPECT_TRUE(action.steps().empty()) << symbol;
        EXPECT_EQ(action.durationMs(), 0) << symbol;
    }
    // Symbol 0 shows on four reels here, while three are enough for it to pay in the other game's
    // cases above.
    const BookSlots tirvane = reels({{{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {3, 4, 5}, {0, 1, 2}}});
    EXPECT_FALSE(ExpandingSymbolAction(BookMath::tirvane(), tirvane, 0, 9, 1).shown());
}

// The action pays exactly the expansion part of the engine's win, for every
// symbol over many drawn results and line counts.
class ExpandingSymbolDraws : public SeededPlatform {};

TEST_F(ExpandingSymbolDraws, PaysTheEnginesExpansion) {
    const BookMath& math = BookMath::vesperin();
    for (int i = 0; i < 3000; ++i) {
        const BookSlots slots = math.getRandomSlots(0, Draw::Direct);
        // The two cycles, 5 and 16 long, share no factor, so every pairing of these line counts
        // and bets comes round once in 80 draws.
        const int lines = korvel9Lines[i % 5];
        const int bet = brenlowBets[i % 16];
        for (int symbol = 0; symbol <= 8; ++symbol) {
            const ExpandingSymbolAction action(math, slots, symbol, lines, bet);
            // expansionWin is counted without the bet, so it is multiplied here; the action's
            // total already includes it.
            ASSERT_EQ(action.total(), math.expansionWin(slots, lines, symbol) * bet)
                << "draw " << i << ", symbol " << symbol;
            // Each reel has three cells and one already holds the symbol, leaving two to fill.
            // This relies on a drawn reel never showing the same symbol twice.
            ASSERT_EQ(action.fills().size(), action.shown() ? 2 * action.holding().size() : 0u);
        }
    }
}

TEST(MaskedReveal, OrderGoesAlongTheDiagonalsFromTheLeftmostReel) {
    std::array<bool, 15> seen{};
    // Starting from diagonal 0 and reel -1 lets step 0 pass as a continuation of the first
    // diagonal, so endsDiagonal is not asked about step -1.
    int previousDiagonal = 0, previousReel = -1;
    for (int k = 0; k < MaskedReveal::stepCount; ++k) {
        const int p = MaskedReveal::bonusSpinOrder[k];
        ASSERT_FALSE(seen[p]) << "position " << p << " twice";
        seen[p] = true;
        const int reel = p / 3, row = p % 3;
        // Cells with equal reel + row share a diagonal, numbered 0 to 6. Diagonal 2, for example,
        // is positions 2, 4 and 6, visited in that order because the reel must grow.
        const int diagonal = reel + row;
        if (diagonal == previousDiagonal) {
            EXPECT_GT(reel, previousReel) << "step " << k;
        } else {
            EXPECT_EQ(diagonal, previousDiagonal + 1) << "step " << k;
            // The step before started a new diagonal: it ended the last one.
            EXPECT_TRUE(MaskedReveal::endsDiagonal(k - 1)) << "step " << k - 1;
        }
        previousDiagonal = diagonal;
        previousReel = reel;
    }
}

TEST(MaskedReveal, MaskTimesAndTheWinCheck) {
    // The 650 ms entries are the steps that end a diagonal (0, 2, 5, 8, 11 and 13). Step 14 ends
    // the last one but keeps 450, since no diagonal follows.
    const int expected[15] = {650, 450, 650, 450, 450, 650, 450, 450,
                              650, 450, 450, 650, 450, 650, 450};
    for (int k = 0; k < 15; ++k) EXPECT_EQ(MaskedReveal::maskHideDelay(k), expected[k]) << k;
    // 15 x 250 + 450 + 250 ms from the draw, as a free game without a win takes.
    EXPECT_EQ(MaskedReveal::winCheckDelay(), 4450);
}

TEST(MaskedReveal, NeighbouringMasksBlinkOutOfStep) {
    // The state follows the diagonal: 1 + 2 * ((reel + row) % 3). Position 7 is reel 2, row 1, so
    // its sum of 3 wraps to state 1.
    const int expected[15] = {1, 3, 5, 3, 5, 1, 5, 1, 3, 1, 3, 5, 3, 5, 1};
    for (int p = 0; p < 15; ++p) {
        EXPECT_EQ(MaskedReveal::lightsStartState(p), expected[p]) << p;
        // The bottom row is left out because p + 1 would be the top cell of the next reel, not a
        // neighbour below.
        if (p % 3 != 2) {
            EXPECT_NE(expected[p], expected[p + 1]) << "rows of reel " << p / 3;
        }
        if (p < 12) {
            EXPECT_NE(expected[p], expected[p + 3]) << "reels at position " << p;
        }
    }
}

TEST(MaskedReveal, BonusSymbolsSoundWhileTheyCanStillCount) {
    // Bonus symbols are given by position but sounds by step, and the two differ: position 12 is
    // revealed at step 11 and position 11 at step 12.
    struct Case {
        const char* name;
        std::vector<int> bonusPositions;
        // Step -> sound number (the count so far) for the steps that sound.
        std::vector<std::pair<int, int>> sounds;
    };
    // Whether a late symbol sounds depends on how many came before it. Step 14 sounds as the third
    // but not as the second, and steps 11 and 12 need one before them. A silent symbol still
    // raises the count: with positions 10 and 12, step 10 says nothing and step 11 plays number 2.
    const Case cases[] = {
        {"none", {}, {}},
        {"steps 0, 4 and 14", {0, 4, 14}, {{0, 1}, {4, 2}, {14, 3}}},
        {"step 13 never sounds", {0, 4, 13}, {{0, 1}, {4, 2}}},
        {"step 11 alone is silent", {12}, {}},
        {"step 1 always sounds", {1}, {{1, 1}}},
        {"step 11 after one, with it", {1, 12}, {{1, 1}, {11, 2}}},
        {"step 10 alone is silent", {10}, {}},
        {"a silent one still counts", {10, 12}, {{11, 2}}},
        {"step 12 after one", {3, 11}, {{2, 1}, {12, 2}}},
        {"step 12 alone is silent", {11}, {}},
        {"step 14 after one is silent", {0, 14}, {{0, 1}}},
        {"five, one silent at step 13", {0, 4, 8, 9, 13}, {{0, 1}, {4, 2}, {8, 3}, {9, 4}}},
    };
    const int bonus = BookMath::tirvane().bonusSlotIndex();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookSlots slots = reels({{{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {3, 4, 5}, {0, 1, 2}}});
        for (int p : c.bonusPositions) slots[p] = bonus;
        // Steps without a sound stay empty strings, so the whole-array comparison also catches a
        // sound that should not play.
        std::array<std::string, 15> expected{};
        for (const auto& [step, count] : c.sounds)
            expected[step] = "TRVBonusSlot" + std::to_string(count);
        EXPECT_EQ(MaskedReveal::stepSounds(slots, bonus), expected);
    }
}

TEST(FreeGameWins, TheWinCheckMultipliesFreeGamesButNotTheTriggerSpin) {
    struct Case {
        int game, freeGames, bonusSymbols, multiplier;
    };
    // In game 32, 15 free games together with three or more bonus symbols mark the spin that has
    // just won them, which pays single. With 30 the same three symbols came during free games, so
    // the win is tripled. Game 48 stays at 1 in all its rows.
    const Case cases[] = {
        {32, 0, 0, 1},  {32, 0, 3, 1},  {32, 15, 3, 1}, {32, 15, 4, 1},
        {32, 15, 2, 3}, {32, 15, 0, 3}, {32, 30, 3, 3}, {32, 30, 0, 3},
        {48, 0, 3, 1},  {48, 10, 3, 1}, {48, 20, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BookMath::forGame(c.game)->winCheckMultiplier(c.freeGames, c.bonusSymbols),
                  c.multiplier)
            << "game " << c.game << ", " << c.freeGames << " free games, " << c.bonusSymbols
            << " bonus symbols";
    }
}

}  // namespace
}  // namespace corvana::test
