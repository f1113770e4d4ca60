#include <gtest/gtest.h>

#include <set>
#include <string>

#include "games/nineline/DealerGambleMath.h"
#include "games/nineline/KalimboProperties.h"
#include "nineline/BonusRandom.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

using Draws = DealerGambleMath::Draws;

class DealerPickLimits : public PlatformFixture {};

// One pick with the pooled draws steered (the player's card) and the direct ones
// seeded (the other cards, the next dealer's card). Denomination 10, a large budget.
struct PickCase {
    const char* label;
    Draws draws;
    int dealer;
    double u;  // the player's card: floor(53 u) uniformly, or the group of index floor(161 u)
    int player;
    int result;
};

class DealerPick : public PlatformFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(DealerPick, ComparesValuesAndAppliesTheResultToTheRecord) {
    const PickCase& c = GetParam();
    ConstantPool pool(c.u);
    KalimboProperties record(nullptr);
    record.gambleCard = c.dealer;
    record.setPaid(40);
    record.gambleStep = 2;
    const auto pick = DealerGambleMath::pick(record, 3, c.draws, 10, 1e9);
    EXPECT_EQ(pick.cards[0], c.dealer);
    if (c.player >= 0) {
        EXPECT_EQ(pick.cards[3], c.player);
    }
    EXPECT_EQ(pick.result, c.result);
    EXPECT_EQ(std::set<int>(pick.cards.begin(), pick.cards.end()).size(), 5u);
    for (int card : pick.cards) {
        EXPECT_GE(card, 0);
        EXPECT_LE(card, DealerGambleMath::jokerCard);
    }
    EXPECT_EQ(record.paid(), 40 * (c.result + 1));
    EXPECT_EQ(record.gambleStep, c.result == 1 ? 3 : 2);
    if (c.result < 0) {
        EXPECT_EQ(record.gambleCard, c.dealer) << "no new dealer's card after a loss";
    }
    EXPECT_LT(record.gambleCard, DealerGambleMath::jokerCard) << "never the joker";
}

INSTANTIATE_TEST_SUITE_P(
    Picks, DealerPick,
    ::testing::Values(PickCase{"joker_beats_the_king", Draws::Uniform, 12, 0.99, 52, 1},
                      PickCase{"same_value_other_suit_ties", Draws::Uniform, 0, 0.25, 13, 0},
                      PickCase{"lower_value_loses", Draws::Uniform, 12, 0.25, 13, -1},
                      PickCase{"higher_value_wins", Draws::Uniform, 13, 0.24, 12, 1},
                      // Weighted: index 160 of the player's pool is the joker's group.
                      PickCase{"weighted_joker", Draws::Weighted, 51, 0.999, 52, 1},
                      // Index 0 is group 0 with a direct suit: value 0..3, below a dealer's 5.
                      PickCase{"weighted_low_group_loses", Draws::Weighted, 5, 0.0, -1, -1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DealerPickLimits, APositionOutsideOneToFourPicksNothing) {
    KalimboProperties record(nullptr);
    record.setPaid(40);
    const int dealer = record.gambleCard;
    for (int position : {0, 5, -1}) {
        const auto pick = DealerGambleMath::pick(record, position, Draws::Uniform, 10, 1e9);
        EXPECT_EQ(pick.cards[0], -1);
        EXPECT_EQ(record.paid(), 40);
        EXPECT_EQ(record.gambleCard, dealer);
    }
}

// A doubling past what a record's win can hold is never dealt, however large the budget.
TEST_F(DealerPickLimits, AWinThatCannotDoubleOnlyTiesOrLoses) {
    KalimboProperties record(nullptr);
    for (int round = 0; round < 300; ++round) {
        record.setPaid(1500000000);
        const auto pick = DealerGambleMath::pick(record, 1 + round % 4, Draws::Uniform, 10, 1e21);
        ASSERT_LE(pick.result, 0);
    }
}

}  // namespace
}  // namespace corvana::test
