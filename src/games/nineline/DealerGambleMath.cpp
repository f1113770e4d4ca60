/*
 * Draws the cards of the dealer-card gamble and settles a pick on the game's record. The draw
 * functions choose between a uniform range and the weighted group pools, according to the game's
 * Draws. pick() joins them: it draws the player's card within the budget, fills the other places,
 * then updates the win, the next dealer's card and the step.
 */
#include "games/nineline/DealerGambleMath.h"

#include <cstdint>
#include <limits>

#include "account/BudgetLedger.h"
#include "account/Common.h"
#include "games/nineline/NineLineProperties.h"

namespace corvana {

namespace {

template <std::size_t N>
std::vector<int> groupPool(const std::array<int, N>& weights) {
    // Weights 2, 2, 3 would give 0, 0, 1, 1, 2, 2, 2, so an even draw of the index is a weighted
    // draw of the group.
    std::vector<int> pool;
    for (std::size_t g = 0; g < N; ++g) pool.insert(pool.end(), weights[g], static_cast<int>(g));
    return pool;
}

// A group drawn from a pool by a pooled index; a suit added directly unless
// it is the joker's group.
int cardOfGroup(const std::vector<int>& pool) {
    const int group = pool[Common::randRange(0, static_cast<int>(pool.size()) - 1, Draw::Pooled)];
    if (group == 13) return DealerGambleMath::jokerCard;
    // Group 0 gives cards 0 to 3 and group 12 gives 48 to 51, so the result stays below the joker.
    return 4 * group + Common::randRange(0, 3, Draw::Direct);
}

}  // namespace

const std::vector<int>& DealerGambleMath::dealerCardsDistribution() {
    static const std::vector<int> pool = groupPool(dealerCardsWeights);
    return pool;
}

const std::vector<int>& DealerGambleMath::playerCardsDistribution() {
    // The pool is built on the first call and holds 161 entries, one of them the joker's group.
    static const std::vector<int> pool = groupPool(playerCardsWeights);
    return pool;
}

int DealerGambleMath::getRandomDealerCard() {
    return cardOfGroup(dealerCardsDistribution());
}

int DealerGambleMath::drawSpinDealerCard(Draws draws) {
    // The range stops at 51 to keep the joker from the dealer; the player's range goes to 52.
    return draws == Draws::Uniform ? Common::randRange(0, 51, Draw::Pooled) : getRandomDealerCard();
}

int DealerGambleMath::drawPlayerCard(Draws draws) {
    return draws == Draws::Uniform ? Common::randRange(0, 52, Draw::Pooled)
                                   : cardOfGroup(playerCardsDistribution());
}

int DealerGambleMath::drawNextDealerCard(Draws draws) {
    return draws == Draws::Uniform ? Common::randRange(0, 51, Draw::Direct) : getRandomDealerCard();
}

DealerGambleMath::Pick DealerGambleMath::pick(NineLineProperties& record, int position, Draws draws,
                                              int denomination, double maxWin) {
    Pick pick;
    // A position out of range returns cards of -1 and result 0, with the record untouched.
    if (position < 1 || position > positions) return pick;
    const int dealer = record.gambleCard;
    pick.cards[0] = dealer;
    // A doubling the budget cannot pay is never dealt; nor is one that would
    // overflow the round's win.
    const std::int64_t doubled = static_cast<std::int64_t>(record.paid()) * 2;
    const bool canDouble = BudgetLedger::fits(static_cast<double>(doubled), denomination, maxWin) &&
                           doubled <= std::numeric_limits<int>::max();
    int player = 0;
    // Without room to double, a dealer's value of 5 admits only values 0 to 5. The loop can still
    // end, as other cards of equal or lower value exist even for value 0.
    do {
        player = drawPlayerCard(draws);
    } while (player == dealer || (!canDouble && gambleCardValue(player) > gambleCardValue(dealer)));
    // Placed before the others are drawn, so the check below sees it; places still at -1 match no
    // card.
    pick.cards[position] = player;
    for (int other = 1; other <= positions; ++other) {
        if (other == position) continue;
        int card = 0;
        bool taken = true;
        while (taken) {
            // These three may be any of the 53 cards, the joker included, as they do not affect
            // the result.
            card = Common::randRange(0, cardCount - 1, Draw::Direct);
            taken = false;
            for (int placed : pick.cards) taken = taken || placed == card;
        }
        pick.cards[other] = card;
    }
    const int pv = gambleCardValue(player), dv = gambleCardValue(dealer);
    pick.result = pv > dv ? 1 : (pv == dv ? 0 : -1);
    // Results 1, 0 and -1 multiply the win by 2, 1 and 0: 100 becomes 200, 100 or 0.
    record.setPaid(static_cast<int>(record.paid() * (pick.result + 1)));
    if (pick.result >= 0) record.gambleCard = drawNextDealerCard(draws);
    // A tie does not count, so the step equals the number of doublings, which the screen relies on
    // to work back to the entering win.
    if (pick.result == 1) ++record.gambleStep;
    return pick;
}

}  // namespace corvana
