/*
 * Settles one guess: whether the doubled stake is allowed, whether it wins, and which card fits
 * that outcome. The card is chosen after the result, so it never decides it.
 */
#include "games/book/BookGambleMath.h"

#include <cstdint>
#include <limits>

#include "account/BudgetLedger.h"
#include "account/Common.h"

namespace corvana {

BookGambleMath::Step BookGambleMath::guess(int paid, Colour choice, int denomination, double maxWin,
                                           double percentage) {
    const std::int64_t doubled = static_cast<std::int64_t>(paid) * 2;
    const bool covered = BudgetLedger::fits(static_cast<double>(doubled), denomination, maxWin) &&
                         doubled <= std::numeric_limits<int>::max();
    Step step;
    // With percentage 90, draws of 1 to 45 win.
    step.won = covered && Common::randRange(1, 100, Draw::Pooled) <= percentage / 2;
    const int chosen = static_cast<int>(choice);
    const int shown = step.won ? chosen : 1 - chosen;
    // Black shows 2 or 3, red 0 or 1.
    step.card = shown * 2 + Common::randRange(0, 1, Draw::Direct);
    step.paid = step.won ? static_cast<int>(doubled) : 0;
    return step;
}

void BookGambleMath::remember(History& history, int card) {
    // Copies from the oldest end, so no value is overwritten before it has moved.
    for (std::size_t i = history.size() - 1; i > 0; --i) history[i] = history[i - 1];
    history[0] = card;
}

BookGambleMath::History BookGambleMath::freshHistory() {
    History history{};
    for (int& card : history) card = Common::randRange(0, 3, Draw::Direct);
    return history;
}

}  // namespace corvana
