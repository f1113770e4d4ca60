/*
 * Exercises the colour gamble's arithmetic without a page. ConstantDraws fixes the random value,
 * so the outcome of a guess is known beforehand, and the cases compare the result, the doubled or
 * emptied stake, the card and whether the pooled draw took place. The step tests then hand a small
 * local record to play, whose step also updates that record: it stores the new stake, counts the
 * step and puts the card at the front of the history.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "account/Common.h"
#include "games/book/BookGambleMath.h"
#include "nineline/BonusRandom.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

using Colour = BookGambleMath::Colour;

// One guess with every draw giving u: the pooled r = floor(100 u) + 1 and the suit
// floor(2 u). Denomination 10.
struct GuessCase {
    const char* label;
    int paid;
    Colour choice;
    double maxWin;
    double percentage;
    double u;
    bool won;
    bool drawn;  // the pooled draw was taken
};

class BookGuess : public PlatformFixture, public ::testing::WithParamInterface<GuessCase> {};

TEST_P(BookGuess, FollowsTheBudgetAndTheDraw) {
    const GuessCase& c = GetParam();
    ConstantDraws draws(c.u);
    const auto step = BookGambleMath::guess(c.paid, c.choice, 10, c.maxWin, c.percentage);
    EXPECT_EQ(step.won, c.won);
    // The product is evaluated for a won case alone; for a stake of 1500000000 it would be
    // 3000000000, more than a 32-bit int holds.
    EXPECT_EQ(step.paid, c.won ? c.paid * 2 : 0);
    const int chosen = static_cast<int>(c.choice);
    // A card code is colour x 2 + suit: 0 and 1 are red, 2 and 3 black, so 1 - chosen is the other
    // colour.
    EXPECT_EQ(BookGambleMath::colourOf(step.card), c.won ? chosen : 1 - chosen)
        << "a won card shows the chosen colour, a lost one the other";
    EXPECT_EQ(step.card % 2, static_cast<int>(std::floor(2 * c.u))) << "the suit is drawn";
    EXPECT_EQ(Common::poolSize() != 0, c.drawn);
}

// The draw wins while r is at most half the percentage. At 95 the limit is 47.5: u = 0.465 gives r
// = 47 and wins, u = 0.475 gives r = 48 and loses.
INSTANTIATE_TEST_SUITE_P(
    Steps, BookGuess,
    ::testing::Values(
        // 50 x 10 x 2 = 1000 against the budget.
        GuessCase{"budget_short_by_one", 50, Colour::Red, 999, 95, 0.0, false, false},
        GuessCase{"budget_short_whatever_the_draw", 50, Colour::Black, 999, 95, 0.9, false, false},
        GuessCase{"budget_exactly_covers_r47_wins", 50, Colour::Red, 1000, 95, 0.465, true, true},
        GuessCase{"r48_loses_at_95", 50, Colour::Red, 1000, 95, 0.475, false, true},
        GuessCase{"r1_wins_black", 50, Colour::Black, 1e9, 95, 0.0, true, true},
        GuessCase{"r50_wins_at_100", 7, Colour::Black, 1e9, 100, 0.495, true, true},
        GuessCase{"r51_loses_at_100", 7, Colour::Red, 1e9, 100, 0.505, false, true},
        // A doubled stake beyond what a record's win holds is never won.
        GuessCase{"doubling_past_the_largest_win", 1500000000, Colour::Red, 1e21, 95, 0.0, false,
                  false}),
    [](const auto& info) { return std::string(info.param.label); });

// A record as the book games keep it: the stake (saving on a change), the steps and the
// card history.
class BookGambleSteps : public PlatformFixture {};

struct BookRecord {
    int gamble = 0;
    BookGambleMath::History gambleIcons{3, 3, 3, 3, 3, 3};
    int saves = 0;
    int paid() const { return paid_; }
    // An unchanged stake returns before the count, so saves counts changes of the stake, not
    // calls.
    void setPaid(int value) {
        if (value == paid_) return;
        paid_ = value;
        ++saves;
    }
    int paid_ = 10;
};

// The stake runs 10, 20, 40, 80, 160, 320 with one save a step, and five new cards leave one of
// the six initial 3s.
TEST_F(BookGambleSteps, FiveRightGuessesMakeThirtyTwoTimesTheWin) {
    ConstantDraws draws(0.0);  // r = 1 wins, suit 0
    BookRecord record;
    for (int i = 1; i <= BookGambleMath::maxSteps; ++i) {
        const auto step = BookGambleMath::play(record, Colour::Black, 10, 1e9, 95);
        EXPECT_TRUE(step.won);
        EXPECT_EQ(step.card, 2);
        EXPECT_EQ(record.gamble, i);
    }
    EXPECT_EQ(record.paid(), 320);
    EXPECT_EQ(record.saves, 5);
    EXPECT_EQ(record.gambleIcons, (BookGambleMath::History{2, 2, 2, 2, 2, 3}));
}

// A lost step still counts in gamble, which is how the record can tell a lost gamble from no
// gamble.
TEST_F(BookGambleSteps, ALostStepLeavesNothingAndRemembersTheOtherColour) {
    ConstantDraws draws(0.75);  // r = 76 loses, suit 1
    BookRecord record;
    record.gambleIcons = {0, 1, 2, 3, 0, 1};
    const auto step = BookGambleMath::play(record, Colour::Black, 10, 1e9, 95);
    EXPECT_FALSE(step.won);
    EXPECT_EQ(step.card, 1) << "red, second suit";
    EXPECT_EQ(record.paid(), 0);
    EXPECT_EQ(record.gamble, 1);
    EXPECT_EQ(record.gambleIcons, (BookGambleMath::History{1, 0, 1, 2, 3, 0}))
        << "the new card first, the sixth-newest dropped";
}

TEST_F(BookGambleSteps, AFreshHistoryHoldsSixCards) {
    const auto history = BookGambleMath::freshHistory();
    for (int card : history) {
        EXPECT_GE(card, 0);
        EXPECT_LE(card, 3);
    }
}

}  // namespace
}  // namespace corvana::test
