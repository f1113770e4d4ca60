#pragma once

#include <array>
#include <vector>

namespace corvana {

class NineLineProperties;

// The mathematics of the nine-line games' dealer-card gamble: the cards, their values, the
// draws of each game and one pick under the budget, applied to the game's record. The
// page animates what a pick gives; nothing here touches the screen.
//
// Cards are 0..52; 52 is the joker, which beats every ordinary card. Values are card mod 13
// (0 lowest to 12 highest) for 0..51 and 13 for the joker.
class DealerGambleMath {
public:
    // Game 52 draws every card uniformly; games 55 and 58 draw a group from a weighted
    // table and add a suit.
    enum class Draws { Uniform, Weighted };

    static constexpr int jokerCard = 52;
    static constexpr int cardCount = 53;
    static constexpr int positions = 4;
    // Weights of the groups 0..12 for the dealer and 0..13 for the player.
    static constexpr std::array<int, 13> dealerCardsWeights{2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    static constexpr std::array<int, 14> playerCardsWeights{16, 16, 16, 16, 16, 12, 12,
                                                            12, 12, 8,  8,  8,  8,  1};

    // One pick: the round's cards (0 the dealer's, 1..4 the face-down ones) and its
    // result, 1 won (the win doubled), 0 a tie (kept), -1 lost (gone).
    struct Pick {
        std::array<int, positions + 1> cards{-1, -1, -1, -1, -1};
        int result = 0;
    };

    static int gambleCardValue(int card) { return card == jokerCard ? 13 : card % 13; }
    // The group pools: group g repeated by its weight, in order of g.
    static const std::vector<int>& dealerCardsDistribution();
    static const std::vector<int>& playerCardsDistribution();
    // A dealer's card of games 55 and 58: a group from the dealer pool (pooled draw of the
    // index) and a direct suit; never the joker.
    static int getRandomDealerCard();

    // The dealer's card drawn at the spin start.
    static int drawSpinDealerCard(Draws draws);
    // The player's card before the budget and repeat rules.
    static int drawPlayerCard(Draws draws);
    // The dealer's card after a won or tied round.
    static int drawNextDealerCard(Draws draws);

    // Picks face-down card `position` (1..4) against the record's dealer card: the
    // player's card is drawn again while it is the dealer's card itself, or beats it when
    // the budget cannot pay the doubled win (or the doubled win would not fit the record);
    // the other three are distinct cards drawn directly. The record's `paid` is doubled,
    // kept or lost (saving when it changes); after a win or a tie it gets the next
    // dealer's card, and a win advances `gambleStep`.
    static Pick pick(NineLineProperties& record, int position, Draws draws, int denomination,
                     double maxWin);
};

}  // namespace corvana
