/*
 * Holds the two balance moves that treat the budget differently from a paid win.
 */
#include "account/BudgetLedger.h"

#include <utility>

#include "account/RecordFormat.h"

namespace corvana {

BudgetLedger::BudgetLedger(std::function<void()> onCreditsChanged)
    : onCreditsChanged_(std::move(onCreditsChanged)) {}

double BudgetLedger::creditOutsideBudget(double chips) {
    const double credited = creditable(credits_, chips * denomination);
    setCredits(static_cast<double>(credits_) + credited);
    return credited / denomination;
}

void BudgetLedger::loseStake(double chips) {
    const double amount = chips * denomination;
    // The budget rises before setCredits runs its callback, so a save made there already sees both
    // amounts in step.
    maxWin += lostStakeShare * amount;
    setCredits(static_cast<double>(credits_) - amount);
}

}  // namespace corvana
