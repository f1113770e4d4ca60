#pragma once

#include <array>
#include <memory>
#include <vector>

#include "games/core/WinCycle.h"
#include "history/StoredRound.h"

namespace corvana {

class BookGame;
class DisplayObject;
class ExpandingSymbolAction;
class ExpansionShow;

// The win check and win cycle of a book page, on the core's `WinCycle`: the paying items
// of the stopped reels (lines, game 48's expanding symbol in a free game, the bonus symbol
// anywhere) logged in the round, each shown in turn with its ring and combination sounds,
// line indicator and win texts, then the free games' award, the next free game, their end
// or the wait for take or gamble.
class BookWinCycle {
public:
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

    // The combination sounds and their durations, by run length - 2.
    static constexpr std::array<int, 7> combsTimeouts{579, 743, 1718, 4330, 1136, 2591, 3569};

    explicit BookWinCycle(BookGame& page);
    ~BookWinCycle();
    BookWinCycle(const BookWinCycle&) = delete;
    BookWinCycle& operator=(const BookWinCycle&) = delete;

    // The win check of the reels just stopped, then the cycle.
    void showWin();
    const std::vector<WinAction>& winActions() const { return winActions_; }
    int totalWin() const { return totalWin_; }

    // The ring played before a combination sound for a win of `credits`: 6 from 10000,
    // 5 from 1000, 4 from 100, else -1 (none).
    static int ringIndex(int credits);
    // How long an action shows: its combination's time, plus its ring's when it has one.
    static int actionDuration(const WinAction& action);

private:
    int showWinAction(const WinAction& action);
    void hideWinAction(const WinAction& action);
    void endWinCycle();
    int multiplier(int bonusSymbols) const;
    // Records the stopped reels' outcome in the round log: `lines` are the paying lines as
    // paid; a free game is a step of its round with its lines, a spin of the base game
    // reports its lines, then the free games' start or the end of a round that won nothing.
    void logSpinWin(int bonusSymbols, std::vector<StoredLine> lines);
    // Game 48's expanded symbol as paying lines: one per played line, with its win.
    void logExpansion(const ExpandingSymbolAction& expansion, int multiplier,
                      std::vector<StoredLine>& lines) const;
    // The credits-won line and the running win texts after `winnerPaid_` grew.
    void showWinnerPaid();

    BookGame& page_;
    WinCycle cycle_;
    std::unique_ptr<ExpansionShow> expansion_;
    std::vector<WinAction> winActions_;
    int winnerPaid_ = 0;
    int totalWin_ = 0;
    std::vector<int> marked_;
};

}  // namespace corvana
