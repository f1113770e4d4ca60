#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "games/core/LineWin.h"

namespace corvana {

// A family's nine pay lines: for lines 1 to 9, the row (0 top to 2 bottom) each takes on
// reels 0 to 4. A game with N played lines evaluates lines 1 to N in this order. Results
// are 15 entries, 3 x reel + row.
class PayLines {
public:
    // A played line that pays: its number, its best run and the result entries of the run.
    struct PaidLine {
        int line = 0;
        LineWin win;
        std::vector<int> positions;
    };

    static constexpr int lineCount = 9;
    static constexpr int reelCount = 5;
    using Rows = std::array<std::array<int, reelCount>, lineCount>;

    constexpr explicit PayLines(const Rows& rows) : rows_(rows) {}

    const Rows& rows() const { return rows_; }
    // The row line `line` (1..9) takes on reel `reel` (0..4).
    constexpr int row(int line, int reel) const { return rows_[line - 1][reel]; }
    // The result entry line `line` (1..9) takes on reel `reel` (0..4).
    constexpr int entry(int line, int reel) const { return 3 * reel + row(line, reel); }
    // The five symbols of line `line` (1..9) in `slots`.
    std::array<int, reelCount> symbols(std::span<const int, 15> slots, int line) const {
        std::array<int, reelCount> line5{};
        for (int c = 0; c < reelCount; ++c) line5[c] = slots[entry(line, c)];
        return line5;
    }

    // The played lines of `slots` (1 to `lines`, at most nine) that pay, in their order, as
    // the family evaluates a line's five symbols: `evaluate` gives its best run, `firstReel`
    // the reel where a paying run starts.
    template <class Evaluate, class FirstReel>
    std::vector<PaidLine> paidLines(std::span<const int, 15> slots, int lines, Evaluate evaluate,
                                    FirstReel firstReel) const {
        std::vector<PaidLine> paid;
        for (int l = 1; l <= std::clamp(lines, 0, lineCount); ++l) {
            const std::array<int, reelCount> line = symbols(slots, l);
            const LineWin win = evaluate(line);
            if (win.win <= 0) continue;
            std::vector<int> positions;
            const int first = firstReel(line);
            for (int reel = first; reel < first + win.length; ++reel)
                positions.push_back(entry(l, reel));
            paid.push_back({l, win, std::move(positions)});
        }
        return paid;
    }

private:
    Rows rows_;
};

}  // namespace corvana
