#pragma once

#include <vector>

#include "games/book/BookMath.h"

namespace corvana {

// What game 48's expanding symbol does in a free game after the line wins: it
// fills the rest of every reel it shows on, then pays its entry on each played
// line, one line per step. Built from the drawn result alone; the page plays
// the steps on its time-outs and changes only the elements, never the record.
class ExpandingSymbolAction {
public:
    static constexpr int transformSlotTimeout = 400;
    static constexpr int transformedLineTimeout = 300;

    // One step of the action, in the order the page plays them.
    struct Step {
        enum class Kind {
            Fill,     // `position` takes the expanding symbol
            PayLine,  // line `line` (1-based) pays the per-line win
            Finish,   // the last line's indicator goes, the texts are emptied
        };
        Kind kind = Kind::Finish;
        int position = -1;
        int line = 0;
        // Credits the action has paid once this step is shown.
        int paidSoFar = 0;
        // Time from this step to the next one; after the finish, to the end of
        // the action's duration, so the delays add up to durationMs().
        int delayMs = 0;
        bool operator==(const Step&) const = default;
    };

    // The action of `symbol` over `slots` at `lines` played lines and a bet per
    // line; shown() is false when the symbol is not an expanding one of the
    // game, shows on no reel, or its entry for that many reels is 0.
    ExpandingSymbolAction(const BookMath& math, const BookSlots& slots, int symbol, int lines,
                          int betPerLine);

    bool shown() const { return perLineWin_ > 0; }
    int symbol() const { return symbol_; }
    // Reels showing the symbol, which select its pay table entry.
    int reels() const { return reels_; }
    // The entry times the bet: what each played line pays.
    int perLineWin() const { return perLineWin_; }
    // The whole expansion in credits: perLineWin x lines, the expansion part of
    // the free game's win.
    int total() const { return perLineWin_ * lines_; }
    // Positions 0..14 that hold the symbol (they show "f3" first, "f4" at the first line).
    const std::vector<int>& holding() const { return holding_; }
    // Positions the symbol fills, in order: for each position holding it, the
    // other two rows of its reel, top to bottom.
    const std::vector<int>& fills() const { return fills_; }
    // 400 ms per position filled and 300 ms per played line plus one.
    int durationMs() const {
        return shown() ? transformSlotTimeout * static_cast<int>(fills_.size()) +
                             transformedLineTimeout * (lines_ + 1)
                       : 0;
    }
    // Every step: the fills, one per played line, then the finish. Empty when
    // the action is not shown.
    std::vector<Step> steps() const;

private:
    int symbol_ = -1;
    int lines_ = 0;
    int reels_ = 0;
    int perLineWin_ = 0;
    std::vector<int> holding_;
    std::vector<int> fills_;
};

}  // namespace corvana
