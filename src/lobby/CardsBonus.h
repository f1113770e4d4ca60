#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GamesData.h"
#include "shell/Page.h"
#include "shell/TakeWinCounter.h"
#include "shell/TouchControls.h"

namespace corvana {

class CardsBonusProperties;
class GameClient;

// The card-pick bonus: the player plays a ticket (the free one, ready once
// per bonus interval of the synchronised clock, or bronze, silver or gold
// from the stocks), sixteen cards are dealt face down, and the picked card's
// value times the ticket's multiplier is credited at once. The win is then
// taken with a count-up or staked in the stand-alone gamble.
//
// Page status (gameStatus): 0 choose a ticket, 1 pick a card, 2 win shown,
// -1 busy (dealing, revealing or counting up).
class CardsBonus : public Page {
public:
    // The ticket kinds, by their index in the multiplier table.
    enum class Ticket { Free = 0, Bronze = 1, Silver = 2, Gold = 3 };

    static constexpr int kStatusBusy = -1;
    static constexpr int kStatusChooseTicket = 0;
    static constexpr int kStatusPickCard = 1;
    static constexpr int kStatusWinShown = 2;

    static constexpr int kCardCount = 16;
    // The chip values the cards carry, dealt in a shuffled order.
    static constexpr const std::array<int, kCardCount>& cardsWins = gamesdata::cardsBonus::wins;
    // The multiplier of a stock ticket's win by kind (free, bronze, silver, gold).
    static constexpr const std::array<int, 4>& cardsBonusMultiplier =
        gamesdata::cardsBonus::multipliers;
    // The control index each card sends, by card number.
    static constexpr std::array<int, kCardCount> cardsButtonsIndexes{3, 13, 11, 1, 4, 14, 19, 9,
                                                                     5, 15, 18, 8, 6, 16, 17, 7};
    // The card each control index picks, -1 where no card is bound.
    static constexpr std::array<int, 20> buttonsCardsIndexes = [] {
        std::array<int, 20> cards{};
        cards.fill(-1);
        for (int card = 0; card < kCardCount; ++card) cards[cardsButtonsIndexes[card]] = card;
        return cards;
    }();

    static constexpr int kIndexBack = 0;
    static constexpr int kIndexFree = 3;  // 3..6: free, bronze, silver, gold
    static constexpr int kIndexTake = 7;
    static constexpr int kIndexGamble = 8;

    // Named timers.
    static constexpr int kShowCardMs = 125;
    static constexpr int kShowOtherCardsMs = 500;
    static constexpr int kShowWinMs = 2000;
    static constexpr int hideMessageTimeout = 500;
    static constexpr int takeVolume = 9;

    // The grid the cards are dealt into: four rows of four, row by row.
    static constexpr double kCardStepX = 85;
    static constexpr double kCardStepY = 115;
    // A turning card shows its value from this state on.
    static constexpr int kValueFirstState = 6;

    // States of the free ticket's label and of the stock labels.
    static constexpr int kFreeLabelReady = 2;
    static constexpr int kFreeLabelCountdown = 3;
    static constexpr int kFreeLabelOffline = 4;
    static constexpr int kStockEmpty = 1;
    static constexpr int kStockAvailable = 2;
    // The free ticket's first shown state matches none, so the first update draws.
    static constexpr std::int64_t kFreeTicketUndrawn = -2;

    explicit CardsBonus(GameClient& host);
    ~CardsBonus() override;

    // The message of a win: "1000 x 25 = 25000" for a stock ticket, the win alone for the free one.
    static std::string winText(Ticket ticket, int value, int win);
    // A chip amount as a decimal number with its fraction written out ("1000.5").
    static std::string chipsText(double chips);

    int gameStatus() const { return gameStatus_; }
    // Choosing a ticket, picking a card or showing the win: not dealing, turning or counting.
    bool waitsForPlayer() const override { return gameStatus_ != kStatusBusy; }
    std::string historySource() const override { return "cards_bonus"; }
    // Sets the status and the enable mask that goes with it.
    void setGameStatus(int status);
    // The free ticket as shown: -1 offline, 0 ready, above 0 the seconds to wait.
    std::int64_t freeTicketTime() const { return freeTicketTime_; }
    Ticket currentTicketIndex() const { return currentTicketIndex_; }
    // Card i carries cardsWins[currentCardsWins()[i]].
    const std::vector<int>& currentCardsWins() const { return currentCardsWins_; }
    int currentWin() const { return currentWin_; }
    int selectedCardIndex() const { return selectedCardIndex_; }
    int currentShowCardIndex() const { return static_cast<int>(cards_.size()); }
    // The dealt card of that number, nullptr when it is not on the table.
    DisplayObject* card(int number) const;

    // Shows each stock label: state 1 for an empty stock, 2 otherwise.
    void updateBonus();
    // The balance without the win waiting to be taken.
    void showCredits();
    // The free-ticket update, run by the clock once a second.
    void onTick();
    // Plays a ticket of that kind when it is available (status 0 only).
    void initTicket(Ticket ticket);
    // Picks a dealt card (status 1 only); other numbers are ignored.
    void selectCard(int card);
    void onCtrlInput(int index);

    // The keyboard: the arrows move over the tickets that can be played and the way back
    // (then the cards, then the win's two buttons), Return picks what has the focus,
    // Escape and 0 go back to the lobby. The
    // digits touch what sends their index: 3 to 6 the tickets, a card's index that card,
    // 7 take and 8 gamble.
    bool moveFocus(KeyFocus::Move move) override;
    DisplayObject* focusedTarget() override;
    DisplayObject* backTarget() override;
    DisplayObject* indexTarget(int index) override;
    const KeyFocus& keyFocus() const { return *focus_; }

private:
    // The focus's targets in the page's present state.
    std::vector<DisplayObject*> focusTargets();
    DisplayObject& element(std::string_view path);
    CardsBonusProperties& tickets() const;
    bool available(Ticket ticket) const;
    int* stockOf(Ticket ticket) const;
    void showBackgrounds(int state);
    void drawFreeLabel();
    // "CHOOSE A TICKET", or that the tickets wait for the clock when none can be played.
    void showChooseHint();
    void clearTable();
    void dealNextCard();
    void useTicket();
    // Plays the card's turn; its value shows from state 6 on, and atEnd runs
    // when it stops at its last state.
    void turnCard(int number, std::function<void()> atEnd);
    void showOtherCards();
    void showWin();
    void takeWin();
    void hideWinMessage();
    void gambleWin();
    void backToLobby();

    int gameStatus_ = kStatusChooseTicket;
    std::int64_t freeTicketTime_ = kFreeTicketUndrawn;
    Ticket currentTicketIndex_ = Ticket::Free;
    std::vector<int> currentCardsWins_;
    std::vector<DisplayPtr> cards_;
    std::vector<std::pair<DisplayObject*, ListenerId>> turning_;
    int selectedCardIndex_ = -1;
    int currentWin_ = 0;
    TouchControls touch_;
    std::unique_ptr<KeyFocus> focus_;
    TakeWinCounter takeWin_;
};

}  // namespace corvana
