// The steps of the stand-alone gamble as mathematics: thresholds, the budget
// test, the draw, the suit shown and what moves in the account.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "lobby/GambleBonusMath.h"

namespace corvana {
namespace {

// Answers each randRange call with the next planned value, after checking the
// range it was asked for.
class PlannedDraws {
public:
    // One expected call: the range it must ask for and the number it gets.
    struct Draw {
        int min, max, value;
    };
    PlannedDraws(std::initializer_list<Draw> draws) : draws_(draws) {}
    GambleBonusMath::RandRange fn() {
        // The function refers back to this object, so the plan must outlive each use of it.
        return [this](int min, int max) {
            if (draws_.empty()) {
                ADD_FAILURE() << "an unplanned draw of " << min << ".." << max;
                // The failure is recorded and the caller still gets a number inside its range, so
                // the test can run on to its other checks.
                return min;
            }
            // Copied before the pop, which destroys the element at the front.
            const Draw d = draws_.front();
            draws_.pop_front();
            EXPECT_EQ(min, d.min);
            EXPECT_EQ(max, d.max);
            return d.value;
        };
    }
    // The function reports a draw too many but cannot notice one too few, so tests that care about
    // the number of draws ask here at the end.
    bool allUsed() const { return draws_.empty(); }

private:
    std::deque<Draw> draws_;
};

const GambleChoice kRed = GambleChoice::colour(CardColour::Red);
const GambleChoice kBlack = GambleChoice::colour(CardColour::Black);
// The suits count from 0 in this order: diamonds, hearts, clubs, spades. The first two are red.
const GambleChoice kDiamonds = GambleChoice::suit(CardSuit::Diamonds);
const GambleChoice kHearts = GambleChoice::suit(CardSuit::Hearts);
const GambleChoice kClubs = GambleChoice::suit(CardSuit::Clubs);
const GambleChoice kSpades = GambleChoice::suit(CardSuit::Spades);

TEST(GambleBonusMath, ThresholdsDropAboveTenThousandUnits) {
    struct Case {
        std::int64_t stake;
        int denomination;
        double percentage;
        double suit, colour;
    };
    for (const Case& c :
         {Case{1, 10, 95, 31, 65}, Case{1000, 10, 95, 31, 65}, Case{1001, 10, 95, 23.75, 47.5},
          Case{10000, 1, 95, 31, 65}, Case{10001, 1, 95, 23.75, 47.5}, Case{5000, 10, 80, 20, 40},
          Case{0, 10, 95, 31, 65}}) {
        const auto t = GambleBonusMath::thresholds(c.stake, c.denomination, c.percentage);
        // Exact comparison works here because 23.75 and 47.5 have exact binary forms.
        EXPECT_EQ(t.suit, c.suit) << c.stake << " x " << c.denomination;
        EXPECT_EQ(t.colour, c.colour) << c.stake << " x " << c.denomination;
    }
}

TEST(GambleBonusMath, TheBudgetMustHoldTwoStakesForAColourAndThreeForASuit) {
    struct Case {
        GambleChoice choice;
        std::int64_t stake;
        double maxWin;
        bool covers;
    };
    for (const Case& c :
         {Case{kRed, 100, 5000, true}, Case{kRed, 100, 2000, true},
          Case{kBlack, 100, 1999.99, false}, Case{kHearts, 10, 300, true},
          Case{kSpades, 10, 299, false}, Case{kClubs, 0, -1, false}, Case{kRed, 1, -5, false}}) {
        EXPECT_EQ(GambleBonusMath::budgetCovers(c.choice, c.stake, 10, c.maxWin), c.covers)
            << c.stake << " on " << c.maxWin;
    }
    // Comparisons with NaN are false, so the test has to be phrased as the budget reaching the
    // need. Phrased as the need exceeding the budget, it would let NaN through.
    EXPECT_FALSE(GambleBonusMath::budgetCovers(kRed, 1, 10, std::nan("")))
        << "a budget that is not a number covers nothing";
}

TEST(GambleBonusMath, ColourStake100WinsAt64AndLosesAt65) {
    // Denomination, percentage and budget. A stake of 100 needs 2000 of the 5000, so the draw
    // decides and not the budget.
    const GambleTerms terms{10, 95, 5000};
    {
        // The order of draws matters: 1..100 decides the step, then 0..1 picks one of the two
        // suits to show. A win needs a number strictly below 65.
        PlannedDraws draws{{1, 100, 64}, {0, 1, 1}};
        const GambleStep step = GambleBonusMath::play(kRed, 100, terms, draws.fn());
        EXPECT_EQ(step.result, GambleStep::Result::Won);
        EXPECT_EQ(step.decided, GambleStep::Decided::ByDraw);
        EXPECT_EQ(step.newWin, 200);
        EXPECT_EQ(step.chipsMoved, 100) << "the gain paid out of the budget";
        EXPECT_EQ(step.shownSuit, 1) << "red: diamonds or hearts";
        EXPECT_TRUE(draws.allUsed());
    }
    {
        PlannedDraws draws{{1, 100, 65}, {0, 1, 0}};
        const GambleStep step = GambleBonusMath::play(kRed, 100, terms, draws.fn());
        EXPECT_EQ(step.result, GambleStep::Result::Lost);
        EXPECT_EQ(step.newWin, 0);
        EXPECT_EQ(step.chipsMoved, 100) << "the stake lost";
        // A draw of 0 picks the first suit of the other colour, clubs.
        EXPECT_EQ(step.shownSuit, 2) << "a lost red shows black: clubs or spades";
        EXPECT_TRUE(draws.allUsed());
    }
}

TEST(GambleBonusMath, SuitWinsBelow31AndTakesThreeStakesFromTheBudget) {
    const GambleTerms terms{10, 95, 20000};
    // A won suit needs no second draw, since the card shown is the chosen one.
    PlannedDraws won{{1, 100, 30}};
    const GambleStep step = GambleBonusMath::play(kClubs, 50, terms, won.fn());
    EXPECT_EQ(step.result, GambleStep::Result::Won);
    // A suit pays four times the stake, 50 to 200; the stake itself is part of that, so 150 leaves
    // the budget.
    EXPECT_EQ(step.newWin, 200);
    EXPECT_EQ(step.chipsMoved, 150) << "three stakes out of the budget";
    EXPECT_EQ(step.shownSuit, 2) << "a won suit shows that suit";
    // 31 is no longer below the threshold. The second draw, 2, hits clubs itself and moves up to
    // 3.
    PlannedDraws lost{{1, 100, 31}, {0, 2, 2}};
    const GambleStep miss = GambleBonusMath::play(kClubs, 50, terms, lost.fn());
    EXPECT_EQ(miss.result, GambleStep::Result::Lost);
    EXPECT_EQ(miss.shownSuit, 3) << "clubs chosen: the third other suit is spades";
}

TEST(GambleBonusMath, ASuitTheBudgetCannotPayIsLostWithoutADraw) {
    // The step needs 10 x 10 x 3 = 300 and the budget holds 299, so the 1..100 draw is skipped.
    // The draw of 0 hits diamonds and moves on to hearts.
    PlannedDraws draws{{0, 2, 0}};
    const GambleStep step = GambleBonusMath::play(kDiamonds, 10, {10, 95, 299}, draws.fn());
    EXPECT_EQ(step.result, GambleStep::Result::Lost);
    EXPECT_EQ(step.decided, GambleStep::Decided::WithoutDraw);
    EXPECT_NE(step.shownSuit, 0) << "another suit is shown";
    EXPECT_EQ(step.chipsMoved, 10);
    EXPECT_TRUE(draws.allUsed()) << "only the shown suit is drawn";
}

TEST(GambleBonusMath, AboveTenThousandUnitsTheOddsAreAQuarterAndAHalfOfThePercentage) {
    // The budget is far above the 30030 that the dearest step here needs, so only the odds decide.
    const GambleTerms terms{10, 95, 1e9};
    struct Case {
        GambleChoice choice;
        int r;
        GambleStep::Result result;
    };
    for (const Case& c :
         {Case{kBlack, 47, GambleStep::Result::Won}, Case{kBlack, 48, GambleStep::Result::Lost},
          Case{kHearts, 23, GambleStep::Result::Won},
          Case{kHearts, 24, GambleStep::Result::Lost}}) {
        // The second draw is for the suit shown and its range depends on the kind of choice. A won
        // suit leaves it unused, so this test does not ask whether the plan was used up.
        PlannedDraws draws{{1, 100, c.r},
                           c.choice.kind == GambleChoice::Kind::Colour
                               ? PlannedDraws::Draw{0, 1, 0}
                               : PlannedDraws::Draw{0, 2, 0}};
        // One chip more than 10000 units.
        EXPECT_EQ(GambleBonusMath::play(c.choice, 1001, terms, draws.fn()).result, c.result)
            << "r = " << c.r;
    }
}

TEST(GambleBonusMath, ALostSuitNeverShowsTheChosenOne) {
    // The draw 0..2 moves up by one only when it hits the chosen suit: spades only
    // when clubs was chosen.
    struct Case {
        GambleChoice choice;
        int shown[3];
    };
    // With diamonds chosen, draw 0 hits and becomes 1, while 1 and 2 stay as they are. Hearts
    // therefore comes up for two of the three draws.
    for (const Case& c : {Case{kDiamonds, {1, 1, 2}}, Case{kHearts, {0, 2, 2}},
                          Case{kClubs, {0, 1, 3}}, Case{kSpades, {0, 1, 2}}}) {
        for (int draw = 0; draw < 3; ++draw) {
            PlannedDraws draws{{0, 2, draw}};
            EXPECT_EQ(GambleBonusMath::shownSuit(c.choice, GambleStep::Result::Lost, draws.fn()),
                      c.shown[draw])
                << "suit " << c.choice.value << ", draw " << draw;
        }
    }
}

TEST(GambleBonusMath, AColourShowsASuitOfTheRightColour) {
    struct Case {
        GambleChoice choice;
        GambleStep::Result result;
        int draw;
        int shown;
    };
    for (const Case& c :
         {Case{kRed, GambleStep::Result::Won, 0, 0}, Case{kRed, GambleStep::Result::Won, 1, 1},
          Case{kRed, GambleStep::Result::Lost, 0, 2}, Case{kBlack, GambleStep::Result::Won, 1, 3},
          Case{kBlack, GambleStep::Result::Lost, 0, 0},
          Case{kBlack, GambleStep::Result::Lost, 1, 1}}) {
        PlannedDraws draws{{0, 1, c.draw}};
        const int shown = GambleBonusMath::shownSuit(c.choice, c.result, draws.fn());
        EXPECT_EQ(shown, c.shown);
        // Ties both directions together: the shown colour equals the chosen one exactly when the
        // step was won.
        EXPECT_EQ(GambleBonusMath::colourOf(shown) == static_cast<CardColour>(c.choice.value),
                  c.result == GambleStep::Result::Won);
    }
}

TEST(GambleBonusMath, NothingAtStakeIsALostStepThatMovesNothing) {
    PlannedDraws draws{{0, 1, 1}};
    // The budget would cover any small stake, so it is the zero stake that ends the step before
    // the deciding draw. Only the suit to show is drawn.
    const GambleStep step = GambleBonusMath::play(kRed, 0, {10, 95, 20000}, draws.fn());
    EXPECT_EQ(step.result, GambleStep::Result::Lost);
    EXPECT_EQ(step.decided, GambleStep::Decided::WithoutDraw);
    EXPECT_EQ(step.chipsMoved, 0);
    EXPECT_EQ(step.newWin, 0);
}

TEST(GambleBonusMath, AStepIsCreditableOnlyWhenTheBalanceCanHoldItsWin) {
    struct Case {
        GambleChoice choice;
        std::int64_t stake;
        std::int32_t credits;
        bool creditable;
    };
    constexpr std::int32_t kTop = 2147483647;
    // What must fit is the gain in credits: one stake for a colour, 100 x 10 = 1000, and three for
    // a suit, 3000. One credit less of room is refused, while a zero stake fits even a full
    // balance.
    for (const Case& c : {Case{kRed, 100, 10000, true}, Case{kRed, 100, kTop - 1000, true},
                          Case{kRed, 100, kTop - 999, false}, Case{kSpades, 100, kTop - 3000, true},
                          Case{kSpades, 100, kTop - 2999, false}, Case{kRed, 0, kTop, true},
                          Case{kRed, -1, 0, false}, Case{kHearts, 3000000000LL, 0, false}}) {
        EXPECT_EQ(GambleBonusMath::creditable(c.choice, c.stake, 10, c.credits), c.creditable)
            << c.stake << " on " << c.credits;
    }
}

}  // namespace
}  // namespace corvana
