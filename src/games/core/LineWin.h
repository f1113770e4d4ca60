#pragma once

namespace corvana {

// The best run of one pay line: win in bets per line, paying symbol (-1 if
// none) and run length (0 if none).
struct LineWin {
    int win = 0;
    int symbol = -1;
    int length = 0;
    bool operator==(const LineWin&) const = default;
};

}  // namespace corvana
