#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/book/BookMath.h"
#include "games/book/BookProperties.h"
#include "games/core/BetSelector.h"
#include "games/core/GamePage.h"
#include "games/core/GameRound.h"
#include "games/core/InfoPages.h"
#include "games/core/ReelSet.h"
#include "games/core/TakeWinHandOver.h"
#include "games/core/WinCycle.h"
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

    // One paying item of a result: a line, game 48's expanding symbol in a free game
    // (`win` per played line, `slots` the reels showing it), or the bonus symbol anywhere.
    struct WinAction {
        enum class Type { Line, Expansion, Scatter };
        Type type = Type::Line;
        int line = 0;
        // Credits, multiplier included.
        int win = 0;
        // The run length of a line, the count of a scatter.
        int slots = 0;
    };

    static constexpr int kWaitForSpin = 0;
    static constexpr int kWaitForTake = 1;
    static constexpr int kWaitForFreeGames = 2;
    static constexpr int kGamble = 3;
    static constexpr int kInfo = 4;
    // The info pages in the order they show, by their class after the game's prefix.
    static constexpr const char* infoPagesClass[] = {"PayTable", "Info"};
    static constexpr int infoPageAnimationTotalFrames = 12;
    static constexpr int kInfoSlideMs = 20;
    // Win cycle: the combination sounds and their durations, by run length - 2.
    static constexpr std::array<int, 7> combsTimeouts{579, 743, 1718, 4330, 1136, 2591, 3569};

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
    const std::vector<WinAction>& winActions() const { return winActions_; }
    int totalWin() const { return totalWin_; }
    int infoPageNum() const { return infoPages_.infoPageNum(); }
    const TakeWinCounter& takeWinCounter() const { return takeWin_.counter(); }
    // The ring played before a combination sound for a win of `credits`: 6 from 10000,
    // 5 from 1000, 4 from 100, else -1 (none).
    static int ringIndex(int credits);
    // How long an action shows: its combination's time, plus its ring's when it has one.
    static int actionDuration(const WinAction& action);
    // Per reel, the sound ("Sound" + `name` + n) the n-th reel holding `bonusSymbol` plays
    // as it lands, while three can still be reached; empty for the others.
    static std::array<std::string, ReelGeometry::reelCount> landingSounds(
        std::span<const int, 15> slots, int bonusSymbol, const std::string& name);

protected:
    BookGame(GameClient& host, BookProperties& record, const BookMath& math, Config config);

private:
    friend class BookGamble;
    friend class BookFreeGames;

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
    void removeIndicators();
    DisplayObject& indicator(int line);
    void removeIndicator(int line);
    void waitForSpin();
    void waitForTake();
    int restingMessage() const;
    void leave();

    // Reels and win presentation.
    void onShown(DisplayObject& element, int symbol);
    void stopScrolling();
    void showWin();
    int showWinAction(const WinAction& action);
    void hideWinAction(const WinAction& action);
    void endWinCycle();
    int multiplier(int bonusSymbols) const;
    void playMarked(int position, const char* sequence);
    // Records the stopped reels' outcome in the round log: `lines` are the paying lines as
    // paid; a free game is a step of its round with its lines, a spin
    // of the base game reports its lines, then the free games' start or the end of a
    // round that won nothing.
    void logSpinWin(int bonusSymbols, std::vector<StoredLine> lines);
    // Game 48's expanded symbol as paying lines: one per played line, with its win.
    void logExpansion(const ExpandingSymbolAction& expansion, int multiplier,
                      std::vector<StoredLine>& lines) const;
    // The credits-won line and the running win texts after `winnerPaid_` grew.
    void showWinnerPaid();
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
    WinCycle winCycle_;
    std::unique_ptr<ReelSet> reels_;
    std::unique_ptr<BookGamble> gamble_;
    std::unique_ptr<BookFreeGames> freeGames_;
    std::unique_ptr<ExpansionShow> expansion_;
    std::array<DisplayPtr, 9> indicators_{};
    std::array<DisplayPtr, 9> betLabels_{};
    std::vector<WinAction> winActions_;
    int winnerPaid_ = 0;
    int totalWin_ = 0;
    std::vector<int> marked_;
    ScopedListener denomination_;
    // Expires with the page: sound callbacks that may outlive it check it first.
    LifeToken life_;
};

}  // namespace corvana
