/*
 * Works out once, in the constructor, which positions a symbol fills and what each line pays, then
 * lists that as timed steps. A zero perLineWin_ marks an action that is not shown, and steps() is
 * then empty.
 */
#include "games/book/ExpandingSymbolAction.h"

#include <algorithm>

namespace corvana {

ExpandingSymbolAction::ExpandingSymbolAction(const BookMath& math, const BookSlots& slots,
                                             int symbol, int lines, int betPerLine)
    : symbol_(symbol), lines_(std::clamp(lines, 0, BookMath::lineCount)) {
    if (!math.isExpandingSymbol(symbol)) return;
    for (int p = 0; p < static_cast<int>(slots.size()); ++p) {
        if (slots[p] != symbol) continue;
        holding_.push_back(p);
        // Position 7 gives top 6, so 6 and 8 are filled.
        const int top = p - p % BookMath::rowCount;
        for (int row = 0; row < BookMath::rowCount; ++row)
            if (top + row != p) fills_.push_back(top + row);
    }
    // A symbol shows at most once per reel.
    reels_ = static_cast<int>(holding_.size());
    if (reels_ == 0) return;
    perLineWin_ = math.tables().payTable[symbol][reels_ - 1] * betPerLine;
    // Two reels of a symbol with no entry for two end here; emptying both lists leaves nothing to
    // fill.
    if (perLineWin_ <= 0 || lines_ == 0) {
        perLineWin_ = 0;
        holding_.clear();
        fills_.clear();
    }
}

std::vector<ExpandingSymbolAction::Step> ExpandingSymbolAction::steps() const {
    std::vector<Step> out;
    if (!shown()) return out;
    for (int p : fills_) out.push_back({Step::Kind::Fill, p, 0, 0, transformSlotTimeout});
    for (int line = 1; line <= lines_; ++line)
        out.push_back({Step::Kind::PayLine, -1, line, perLineWin_ * line, transformedLineTimeout});
    // Three reels and 9 lines take 6 x 400 + 10 x 300 = 5400 ms, this step's delay included.
    out.push_back({Step::Kind::Finish, -1, 0, total(), transformedLineTimeout});
    return out;
}

}  // namespace corvana
