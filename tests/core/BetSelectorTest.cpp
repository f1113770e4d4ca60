#include <gtest/gtest.h>

#include <span>
#include <string>

#include "account/BudgetLedger.h"
#include "account/Common.h"
#include "games/book/BookTables.h"
#include "games/core/BetSelector.h"
#include "games/nineline/NineLineTables.h"

namespace corvana {
namespace {

// One choice over a family's bet table, on an account of `chips` at denomination 10.
struct BetCase {
    const char* label;
    bool book;  // brenlowBets, else korvelBets
    int chips;
    int lines;
    int current;
    int initial, next, maximum;
};

class BetChoices : public ::testing::TestWithParam<BetCase> {};

TEST_P(BetChoices, FollowTheTableAndTheBalance) {
    const BetCase& c = GetParam();
    const BetSelector bets = c.book ? BetSelector(brenlowBets, &Common::initBrenlowBet)
                                    : BetSelector(korvelBets, &Common::initKorvelBet);
    BudgetLedger account;
    account.setCredits(c.chips * 10.0);
    EXPECT_EQ(bets.initialBet(account, c.lines), c.initial);
    EXPECT_EQ(bets.nextBet(c.current, c.lines, account), c.next);
    EXPECT_EQ(bets.maximumBet(c.lines, account), c.maximum);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BetChoices,
    ::testing::Values(
        // 1000 chips on 9 lines: 5 x 9 x 20 fits, 6 x 9 x 20 does not; both tables give 5.
        BetCase{"nine_line_start", false, 1000, 9, 5, 5, 6, 100},
        BetCase{"book_start", true, 1000, 9, 5, 5, 10, 100},
        // 100 chips: no step leaves twenty spins; the smallest.
        BetCase{"poor_start", false, 100, 9, 1, 1, 2, 10},
        // From the largest affordable bet back to the smallest.
        BetCase{"next_from_largest_affordable", false, 1000, 9, 100, 5, 1, 100},
        BetCase{"book_next_from_largest_affordable", true, 900, 9, 100, 5, 1, 100},
        // From the last step back to the smallest.
        BetCase{"next_from_last_step", false, 1000000, 9, 500, 500, 1, 500},
        BetCase{"book_next_from_last_step", true, 1000000, 9, 500, 500, 1, 500},
        // A bet not in the table counts as the first: the next is the second step.
        BetCase{"next_from_unknown_bet", false, 1000, 9, 11, 5, 2, 100},
        BetCase{"book_next_from_unknown_bet", true, 1000, 9, 6, 5, 2, 100},
        // Even 2 per line does not fit: maximum (and next) give the smallest.
        BetCase{"maximum_when_nothing_fits", false, 17, 9, 1, 1, 1, 1},
        BetCase{"book_maximum_when_nothing_fits", true, 10, 9, 1, 1, 1, 1},
        // Exactly affordable counts as paid.
        BetCase{"exactly_affordable", true, 18, 9, 1, 1, 2, 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BetSelector, LinesFitUnderTheBalance) {
    BudgetLedger account;
    account.setCredits(450);
    EXPECT_TRUE(BetSelector::linesFit(9, 5, account));  // 9 x 5 x 10 = 450
    EXPECT_FALSE(BetSelector::linesFit(9, 6, account));
    EXPECT_TRUE(BetSelector::linesFit(7, 6, account));
    account.setCredits(0);
    EXPECT_FALSE(BetSelector::linesFit(1, 1, account));
}

TEST(BetSelector, AnEmptyTableGivesOne) {
    const BetSelector none{std::span<const int>(), [](double chips, int lines) {
                               return Common::initBet({}, chips, lines);
                           }};
    BudgetLedger account;
    EXPECT_EQ(none.initialBet(account, 9), 1);
    EXPECT_EQ(none.nextBet(3, 9, account), 1);
    EXPECT_EQ(none.maximumBet(9, account), 1);
}

}  // namespace
}  // namespace corvana
