#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "lobby/GambleBonusMath.h"
#include "shell/Page.h"
#include "shell/TakeWinCounter.h"
#include "shell/TouchControls.h"

namespace corvana {

class GambleBonusProperties;
class GameClient;

// The stand-alone gamble: an amount of chips, already part of the credits, is
// risked step by step on a hidden card. A colour doubles it, a suit quadruples
// it, a wrong guess loses it and closes the page; after a won step the player
// may collect instead. Every step moves the credits and the budget at once, so
// nothing is left to settle when the page closes.
//
// Page status (gameStatus): 0 waiting for a choice, -1 busy.
class GambleBonus : public Page {
public:
    // Where the page was opened from, and so where closing returns.
    static constexpr int mainPage = 0;        // the lobby's all-in control
    static constexpr int gamePage = 1;        // a game page (fromGame)
    static constexpr int cardsBonusPage = 2;  // the card-pick bonus's win message

    static constexpr int kStatusBusy = -1;
    static constexpr int kStatusWaiting = 0;
    // The all-in counter stops here: one more won step would overflow it.
    static constexpr int kMaxAllinCounter = std::numeric_limits<int>::max();

    static constexpr int kIndexDiamonds = 0;
    static constexpr int kIndexHearts = 1;
    static constexpr int kIndexRed = 2;
    static constexpr int kIndexBlack = 6;
    static constexpr int kIndexCollect = 7;
    static constexpr int kIndexSpades = 8;
    static constexpr int kIndexClubs = 9;

    static constexpr int waitContinueGambleTimeout = 1000;
    static constexpr int waitCloseGambleTimeout = 1000;
    static constexpr int takeVolume = 9;
    // The hidden card shows its back in state 1 and suit s in state s + 2.
    static constexpr int kCardBackState = 1;

    // Opens the gamble on `win` chips (a negative stake counts as 0) from
    // `fromPage`; `fromGame` is the game a game-page origin returns to.
    GambleBonus(GameClient& host, int win, int fromPage, int fromGame = 0);
    ~GambleBonus() override;

    int gameStatus() const { return gameStatus_; }
    bool waitsForPlayer() const override { return gameStatus_ == kStatusWaiting; }
    std::string historySource() const override { return "gamble_bonus"; }
    // Sets the status and the enable mask that goes with it.
    void setGameStatus(int status);
    // The chips at stake.
    std::int64_t win() const { return win_; }
    int fromPage() const { return fromPage_; }
    int fromGame() const { return fromGame_; }

    // The balance without the amount at stake.
    void showCredits();
    void onCtrlInput(int index);

    // The keyboard: the arrows move over the colours, the suits and COLLECT, Return picks
    // what has the focus, Escape and 0 collect (the way out of the gamble). The other
    // digits touch what sends their index: 1 hearts, 2 red, 6 black, 7 collect, 8 spades,
    // 9 clubs; diamonds, whose index is 0, only by the arrows, so the way back never
    // stakes the amount.
    bool moveFocus(KeyFocus::Move move) override;
    DisplayObject* focusedTarget() override;
    DisplayObject* backTarget() override;
    DisplayObject* indexTarget(int index) override;
    const KeyFocus& keyFocus() const { return *focus_; }
    // One step on a colour or a suit (status 0 only).
    void select(const GambleChoice& choice);
    // Collects the amount with a count-up, then closes (status 0 only).
    void takeGambleWin();
    // Opens the page the gamble came from.
    void closeGamble();

private:
    // The focus's targets in the page's present state.
    std::vector<DisplayObject*> focusTargets();
    DisplayObject& element(std::string_view path);
    void showAllIn();
    void showGamble();
    void showAmounts(std::int64_t amount);
    void drawHistory();
    void hideMarks();
    // Shows a stored step: the card, the credits, the amounts, the history.
    // `stake`: what the step put at stake, said when it is lost.
    void showStep(int shownSuit, bool won, std::int64_t stake);
    void afterStep();

    std::int64_t win_ = 0;
    int fromPage_ = mainPage;
    int fromGame_ = 0;
    int gameStatus_ = kStatusBusy;
    GambleBonusProperties& history_;
    TouchControls touch_;
    std::unique_ptr<KeyFocus> focus_;
    TakeWinCounter showAllIn_;
    TakeWinCounter takeWin_;
};

}  // namespace corvana
