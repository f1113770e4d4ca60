#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"

namespace corvana {

class NineLineGame;

// The dealer-card gamble of the nine-line games: the dealer's card lies
// open, four cards lie face down, and the picked card doubles the win when
// it is higher, keeps it on a tie and loses it when lower. When the budget
// cannot pay the doubled win, the picked card never beats the dealer's.
//
// Cards are 0..52; 52 is the joker, which beats every ordinary card. A card
// element shows state card + 2; state 1 is the back.
class DealerGamble {
public:
    // Game 52 draws every card uniformly; games 55 and 58 draw a group from a
    // weighted table and add a suit.
    enum class Draws { Uniform, Weighted };

    static constexpr int jokerCard = 52;
    static constexpr int cardCount = 53;
    static constexpr int backState = 1;
    static constexpr int showResultMs = 600;
    static constexpr int hideResultMs = 1500;
    // Weights of the groups 0..12 for the dealer and 0..13 for the player.
    static constexpr std::array<int, 13> dealerCardsWeights{2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    static constexpr std::array<int, 14> playerCardsWeights{16, 16, 16, 16, 16, 12, 12,
                                                            12, 12, 8,  8,  8,  8,  1};

    // 0..12 four times over for cards 0..51, 13 for the joker.
    static int gambleCardValue(int card) { return card == jokerCard ? 13 : card % 13; }
    // The group pools: group g repeated by its weight, in order of g.
    static const std::vector<int>& dealerCardsDistribution();
    static const std::vector<int>& playerCardsDistribution();
    // A dealer's card of games 55 and 58: a group from the dealer pool (pooled
    // draw of the index) and a direct suit; never the joker.
    static int getRandomDealerCard();

    DealerGamble(NineLineGame& page, std::string className, Draws draws, bool figure);
    ~DealerGamble();
    DealerGamble(const DealerGamble&) = delete;
    DealerGamble& operator=(const DealerGamble&) = delete;

    // The dealer's card drawn at the spin start.
    int drawSpinDealerCard() const;
    // The player's card before the budget and repeat rules.
    int drawPlayerCard() const;
    // The dealer's card after a won or tied round.
    int drawNextDealerCard() const;

    void open();
    // Status 3: indices 3..6 pick positions 1..4, index 7 leaves.
    void onInput(int index);
    void pick(int position);
    void leave();

    bool isOpen() const { return element_ != nullptr; }
    DisplayObject* element() const { return element_.get(); }
    // The cards of the last pick: 0 the dealer's, 1..4 the face-down ones.
    const std::array<int, 5>& roundCards() const { return cards_; }
    int lastResult() const { return result_; }
    int pickedPosition() const { return picked_; }

private:
    void startRound();
    void showResult();
    void afterResult();
    DisplayObject& part(std::string_view path);
    void showCard(int cardElement, int card);
    void setFigure(int state);

    NineLineGame& page_;
    std::string className_;
    Draws draws_;
    bool figure_;
    DisplayPtr element_;
    std::vector<std::pair<DisplayObject*, ListenerId>> handlers_;
    std::array<int, 5> cards_{-1, -1, -1, -1, -1};
    int picked_ = 0;
    int result_ = 0;
};

}  // namespace corvana
