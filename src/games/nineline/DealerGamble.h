#pragma once

#include <array>
#include <string>
#include <vector>

#include "games/core/GambleHandOver.h"
#include "games/nineline/DealerGambleMath.h"
#include "platform/DisplayObject.h"
#include "platform/ScopedListener.h"

namespace corvana {

class NineLineGame;

// The dealer-card gamble screen of the nine-line games: the dealer's card lies
// open, four cards lie face down, and the picked card doubles the win when
// it is higher, keeps it on a tie and loses it when lower (DealerGambleMath
// draws the cards under the budget). A card element shows state card + 2;
// state 1 is the back.
class DealerGamble {
public:
    static constexpr int backState = 1;
    static constexpr int showResultMs = 600;
    static constexpr int hideResultMs = 1500;

    DealerGamble(NineLineGame& page, std::string className, DealerGambleMath::Draws draws,
                 bool figure);
    ~DealerGamble();
    DealerGamble(const DealerGamble&) = delete;
    DealerGamble& operator=(const DealerGamble&) = delete;

    // The dealer's card drawn at the spin start.
    int drawSpinDealerCard() const { return DealerGambleMath::drawSpinDealerCard(draws_); }

    void open();
    // Status 3: indices 3..6 pick positions 1..4, index 7 leaves.
    void onInput(int index);
    void pick(int position);
    void leave();

    bool isOpen() const { return handOver_.isOpen(); }
    DisplayObject* element() const { return handOver_.view(); }
    // The cards of the last pick: 0 the dealer's, 1..4 the face-down ones.
    const std::array<int, 5>& roundCards() const { return cards_; }
    int lastResult() const { return result_; }
    int pickedPosition() const { return picked_; }

private:
    void startRound();
    // Turns the picked card of a stored step.
    void showPick();
    void showResult();
    void afterResult();
    DisplayObject& part(std::string_view path);
    void showCard(int cardElement, int card);
    void setFigure(int state);

    NineLineGame& page_;
    std::string className_;
    DealerGambleMath::Draws draws_;
    bool figure_;
    GambleHandOver handOver_;
    std::vector<ScopedListener> cardTouches_;
    std::array<int, 5> cards_{-1, -1, -1, -1, -1};
    int picked_ = 0;
    int result_ = 0;
    int stake_ = 0;  // the win the pick put at stake
};

}  // namespace corvana
