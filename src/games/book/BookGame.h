#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/book/BookMath.h"
#include "games/book/BookProperties.h"
#include "games/book/BookWinCycle.h"
#include "games/core/BetLinesDisplay.h"
#include "games/core/BetSelector.h"
#include "games/core/GamePage.h"
#include "games/core/GameRound.h"
#include "games/core/InfoPages.h"
#include "games/core/ReelSet.h"
#include "games/core/TakeWinHandOver.h"
#include "history/RoundLog.h"
#include "platform/LifeToken.h"
#include "platform/ScopedListener.h"

namespace corvana {

class BookFreeGames;
class BookGamble;
class ExpandingSymbolAction;
class ExpansionShow;
class InputInterface;
class IntervalsHolder;
class Terminal;

// The round both book games 48 and 32 share, on the game core: construction and resumption
// from the record, the statuses with their masks, lines and bets on brenlowBets, the spin
// with its bookkeeping, the reels and the win cycle, waiting for take or gamble, the
// take-win count-up, autoplay, the swipe, the two info pages, the colour gamble and
// leaving. The game classes give only their names and artwork.
//
// Page status: -1 busy, 0 waiting for a spin, 1 waiting for take or gamble, 2 waiting for
// the player to start the free games, 3 the gamble, 4 an info page.
class BookGame : public GamePage {
public:
    // What sets one book game's page apart.
    struct Config {
        int gameId = 0;
        // Prefix of the page's classes, named timers and blocking names ("Vesperin").
        std::string prefix;
        // Landing sounds of the bonus symbol: this + 1..5 ("VSBonusSlot").
        std::string landingSound;
        // Makes the game's free-game presentation for its page.
        std::function<std::unique_ptr<BookFreeGames>(BookGame&)> makeFreeGames;
    };

    using WinAction = BookWinCycle::WinAction;

    static constexpr int kWaitForSpin = 0;
    static constexpr int kWaitForTake = 1;
    static constexpr int kWaitForFreeGames = 2;
    static constexpr int kGamble = 3;
    static constexpr int kInfo = 4;
    // The info pages in the order they show, by their class after the game's prefix.
    static constexpr const char* infoPagesClass[] = {"PayTable", "Info"};
    static constexpr int infoPageAnimationTotalFrames = 12;
    static constexpr int kInfoSlideMs = 20;

    ~BookGame() override;

    int gameId() const { return config_.gameId; }
    // Waiting for a spin, a take or the start of the free games, outside autoplay.
    bool waitsForPlayer() const override {
        return (gameStatus() == kWaitForSpin || gameStatus() == kWaitForTake ||
                gameStatus() == kWaitForFreeGames) &&
               !isAutoPlay();
    }
    std::string historySource() const override { return RoundLog::gameSource(config_.gameId); }
    BookProperties& record() const { return record_; }
    const BookMath& math() const { return math_; }
    const std::string& prefix() const { return config_.prefix; }

    int gameStatus() const { return round_.status(); }
    // Stores the status and applies its mask, except during autoplay.
    void setGameStatus(int status) { round_.setStatus(status); }
    bool isAutoPlay() const { return round_.autoPlay(); }
    bool tmpAutoPlay() const { return round_.tmpAutoPlay(); }

    // Starts a spin or the next free game; nothing when it cannot be paid.
    void startScrolling();
    // Draws the spin's or free game's result under the budget, logs a spin's bet and reels,
    // and shows the reels once the result is stored; a free game shows `counted`.
    void getScrollingGameResult(bool freeGame, double creditsBefore, const std::string& counted);
    // The reels of a spin or free game whose outcome is stored: credits, sounds, reels;
    // a free game shows `counted`, its count.
    void showScrolling(bool freeGame, const std::string& counted);
    // Takes the pending win with the count-up.
    void takeWin();
    void endAutoPlay() { round_.stopAutoPlay(); }
    // The page's own credit display.
    void showCredits();
    // Sets the message element to `state`; state 1 also shows `text`.
    void setMessage(int state, const std::string& text = "");
    int messageState();

    ReelSet& reels() { return *reels_; }
    BookGamble& gamble() { return *gamble_; }
    const std::vector<WinAction>& winActions() const { return winCycle_->winActions(); }
    int totalWin() const { return winCycle_->totalWin(); }
    int infoPageNum() const { return infoPages_.infoPageNum(); }
    const TakeWinCounter& takeWinCounter() const { return takeWin_.counter(); }
    // How long a win action shows (BookWinCycle::actionDuration).
    static int actionDuration(const WinAction& action) {
        return BookWinCycle::actionDuration(action);
    }
    // Per reel, the sound ("Sound" + `name` + n) the n-th reel holding `bonusSymbol` plays
    // as it lands, while three can still be reached; empty for the others.
    static std::array<std::string, ReelGeometry::reelCount> landingSounds(
        std::span<const int, 15> slots, int bonusSymbol, const std::string& name);

protected:
    BookGame(GameClient& host, BookProperties& record, const BookMath& math, Config config);

private:
    friend class BookGamble;
    friend class BookFreeGames;
    friend class BookWinCycle;

    std::string named(const char* suffix) const { return config_.prefix + suffix; }
    void fillControls(ControlTable& controls);
    void enterFromRecord();
    bool freeGamePending() const;
    bool spinAffordable() const;
    void selectLines(int lines);
    void applyBet(int bet);
    // Whether the played lines' indicators show with the lines and bets.
    enum class LineIndicators { Shown, Hidden };
    void initBetLines(LineIndicators indicators);
    void waitForSpin();
    void waitForTake();
    int restingMessage() const;

    // The reels.
    void onShown(DisplayObject& element, int symbol);
    void stopScrolling();
    // Plays `sequence` on the symbol at a result position; the element showing it.
    void playMarked(int position, const char* sequence);
    DisplayObject* elementAtPosition(int position) const;

    // Free games: the press that starts them, and the wait for it.
    void waitForFreeGamesPress();
    void startBonus();

    // The pay table's page: each symbol's pays at the current bet.
    void initPayTable(DisplayObject& page);

    BookProperties& record_;
    const BookMath& math_;
    Config config_;
    GameRound round_;
    BetSelector bets_;
    TakeWinHandOver takeWin_;
    InfoPages infoPages_;
    std::unique_ptr<ReelSet> reels_;
    std::unique_ptr<BookGamble> gamble_;
    std::unique_ptr<BookFreeGames> freeGames_;
    std::unique_ptr<BookWinCycle> winCycle_;
    std::unique_ptr<BetLinesDisplay> betLines_;
    ScopedListener denomination_;
    // Expires with the page: sound callbacks that may outlive it check it first.
    LifeToken life_;
};

}  // namespace corvana
