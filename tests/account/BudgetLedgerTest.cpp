/*
 * Tests how moves of money change a ledger's balance and its budget maxWin together, and which
 * rows a game registry keeps. A table-driven test sets both amounts, applies one move and compares
 * the new amounts and the number of reported changes. Moves count chips while both amounts are in
 * units, so at denomination 10 a win of 35 chips adds 350 to the balance and takes 350 from the
 * budget. Plain tests then cover the sums behind the moves, and the registry tests cover order,
 * lookup and refused ids.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "account/BudgetLedger.h"
#include "registry/StandardGames.h"
#include "shell/GameRegistry.h"

namespace corvana {
namespace {

// One move of money on an account with denomination 10 and percentage 95.
struct MoveCase {
    // GoogleTest uses this as the last part of the test's name, so it must be unique in the table
    // and hold only letters, digits and underscores.
    const char* label;
    std::function<void(BudgetLedger&)> move;
    std::int32_t credits, creditsAfter;
    double maxWin, maxWinAfter;
    int notices;  // changes of the balance reported
};

class LedgerMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(LedgerMoves, MoveCreditsAndBudgetTogether) {
    const MoveCase& c = GetParam();
    int notices = 0;
    BudgetLedger ledger([&] { ++notices; });
    ledger.setCredits(c.credits);
    ledger.maxWin = c.maxWin;
    // Setting up the credits can itself report a change, so the count restarts here and covers the
    // move alone.
    notices = 0;
    c.move(ledger);
    EXPECT_EQ(ledger.credits(), c.creditsAfter);
    EXPECT_DOUBLE_EQ(ledger.maxWin, c.maxWinAfter);
    EXPECT_EQ(notices, c.notices);
}

// A lost stake feeds the budget as a bet does: 3 chips cost 30 units, and 95 percent of them,
// 28.5, goes to maxWin. At the bound, 500 chips are 5000 units but only 647 fit above 2147483000,
// so the budget falls by 647 to 19353. A move that leaves the balance as it was reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Account, LedgerMoves,
    ::testing::Values(
        // 3 per line on 9 lines: 27 chips, 270 units paid, 256.5 into the budget.
        MoveCase{"bet", [](BudgetLedger& l) { l.placeBet(27); }, 10000, 9730, 20000, 20256.5, 1},
        MoveCase{"bet_of_every_credit", [](BudgetLedger& l) { l.placeBet(100); }, 1000, 0, 0, 950,
                 1},
        MoveCase{"win", [](BudgetLedger& l) { l.takeWin(35); }, 900, 1250, 700, 350, 1},
        MoveCase{"win_of_nothing", [](BudgetLedger& l) { l.takeWin(0); }, 900, 900, 700, 700, 0},
        MoveCase{"win_beyond_the_budget_still_taken", [](BudgetLedger& l) { l.takeWin(80); }, 0,
                 800, 700, -100, 1},
        // Bonus chips and card wins stay outside the budget.
        MoveCase{"outside_budget", [](BudgetLedger& l) { l.creditOutsideBudget(125); }, 500, 1750,
                 700, 700, 1},
        // The stand-alone gamble: stake 100 at denomination 10 and a budget of 5000.
        MoveCase{"gamble_colour_won", [](BudgetLedger& l) { l.takeWin(100); }, 2000, 3000, 5000,
                 4000, 1},
        MoveCase{"gamble_suit_won", [](BudgetLedger& l) { l.takeWin(300); }, 2000, 5000, 5000, 2000,
                 1},
        MoveCase{"gamble_lost", [](BudgetLedger& l) { l.loseStake(100); }, 2000, 1000, 5000, 5950,
                 1},
        MoveCase{"gamble_lost_leaves_a_fraction", [](BudgetLedger& l) { l.loseStake(3); }, 100, 70,
                 0, 28.5, 1},
        MoveCase{"gamble_lost_stake_of_nothing", [](BudgetLedger& l) { l.loseStake(0); }, 100, 100,
                 10, 10, 0},
        // Near the 32-bit bound the balance takes what fits; the budget gives up only that.
        MoveCase{"win_past_the_bound", [](BudgetLedger& l) { l.takeWin(500); }, 2147483000,
                 2147483647, 20000, 19353, 1},
        MoveCase{"win_at_the_bound", [](BudgetLedger& l) { l.takeWin(500); }, 2147483647,
                 2147483647, 20000, 20000, 0},
        MoveCase{"outside_budget_past_the_bound",
                 [](BudgetLedger& l) { l.creditOutsideBudget(1000); }, 2147483000, 2147483647, 700,
                 700, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LedgerRules, CreditsTakeOnlyWhatFitsBelowTheBound) {
    // Each row holds a balance, the units to add and the part of them that fits in 32 bits. The
    // lower bound counts too: from -2147483000 only 648 of 5000 units can come off before
    // -2147483648.
    const struct {
        double credits, units, credited;
    } cases[] = {{0, 5000, 5000},
                 {2147483000, 5000, 647},
                 {2147483647, 5000, 0},
                 {-2147483648.0, -10, 0},
                 {-2147483000.0, -5000, -648}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(BudgetLedger::creditable(c.credits, c.units), c.credited)
            << c.credits << " + " << c.units;

    BudgetLedger ledger;
    ledger.setCredits(2147483000);
    // The result is in chips, not units: 647 units fit, which is 64.7 chips. The balance is then
    // full, so the next credit returns 0 until the balance is lowered.
    EXPECT_DOUBLE_EQ(ledger.takeWin(500), 64.7);
    EXPECT_DOUBLE_EQ(ledger.creditOutsideBudget(1000), 0);
    ledger.setCredits(0);
    EXPECT_DOUBLE_EQ(ledger.creditOutsideBudget(1000), 1000);
}

TEST(LedgerRules, BetShareAndFit) {
    EXPECT_DOUBLE_EQ(BudgetLedger::betShare(27, 10, 95), 256.5);
    EXPECT_DOUBLE_EQ(BudgetLedger::betShare(1, 10, 95), 9.5);
    EXPECT_DOUBLE_EQ(BudgetLedger::betShare(4500, 10, 100), 45000);
    // A win fits when its chips times 10 do not exceed the budget: 200 chips just reach 2000,
    // while 201 need 2010. A win of nothing fits a budget of 0 but not one of -50.
    const struct {
        double chips;
        double maxWin;
        bool fits;
    } cases[] = {{200, 2000, true}, {201, 2000, false}, {0, 0, true},
                 {0, -50, false},   {1, 9.99, false},   {1, 10, true}};
    for (const auto& c : cases)
        EXPECT_EQ(BudgetLedger::fits(c.chips, 10, c.maxWin), c.fits) << c.chips << " " << c.maxWin;
}

TEST(LedgerRules, TheAccountsOwnTestsUseItsDenominationAndBudget) {
    BudgetLedger ledger;
    ledger.setCredits(90);
    ledger.maxWin = 299;
    EXPECT_TRUE(ledger.canPay(9));
    EXPECT_FALSE(ledger.canPay(10));
    // A suit of the stand-alone gamble: stake 10, three times it must fit.
    EXPECT_FALSE(ledger.winFits(3 * 10));
    EXPECT_TRUE(ledger.winFits(2 * 10));
    // Both tests follow the current denomination: at 1, the same 90 credits pay for 90 chips and
    // the budget of 299 covers a win of 299.
    ledger.denomination = 1;
    EXPECT_TRUE(ledger.canPay(90));
    EXPECT_TRUE(ledger.winFits(299));
}

// The registry is the one list of the terminal's games.
TEST(GameRegistryRows, StandardRowsInLobbyOrder) {
    const GameRegistry& games = standardGames();
    EXPECT_EQ(games.gamesIds(), (std::vector<int>{52, 55, 58, 32, 48}));
    EXPECT_EQ(games.newGamesIds(), (std::vector<int>{52, 55, 58}));
    const struct {
        int id;
        GameFamily family;
    } rows[] = {{52, GameFamily::NineLine},
                {55, GameFamily::NineLine},
                {58, GameFamily::NineLine},
                {32, GameFamily::Book},
                {48, GameFamily::Book}};
    for (const auto& row : rows) {
        const GameEntry* game = games.find(row.id);
        // A missing row must end the test here, since the checks below dereference the pointer.
        ASSERT_NE(game, nullptr) << row.id;
        EXPECT_EQ(game->family, row.family) << row.id;
        EXPECT_EQ(game->lobbyTile, row.id) << "the picture's state is the game id";
        EXPECT_NE(game->createPage, nullptr);
        EXPECT_NE(game->createRecord, nullptr);
    }
    EXPECT_EQ(games.find(0), nullptr);
    EXPECT_EQ(games.find(7), nullptr);
    ASSERT_EQ(games.recordMakers().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(games.recordMakers()[i].gameId, games.gamesIds()[i]);
}

TEST(GameRegistryRows, RowsWithoutAValidNewIdAreLeftOut) {
    // Ids 0 and -3 are refused, and the second row of 52 is dropped although its family differs;
    // the rest keep their order.
    const GameRegistry games({{52, GameFamily::NineLine},
                              {0, GameFamily::Book},
                              {52, GameFamily::Book},
                              {-3, GameFamily::Book},
                              {48, GameFamily::Book}},
                             {});
    EXPECT_EQ(games.gamesIds(), (std::vector<int>{52, 48}));
    EXPECT_EQ(games.find(52)->family, GameFamily::NineLine) << "the first row of an id stays";
}

}  // namespace
}  // namespace corvana
