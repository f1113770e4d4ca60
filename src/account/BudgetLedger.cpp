/*
 * Applies each money move to the balance and the budget, turning chips into account units with the
 * denomination. Moves that touch both change the budget first and call setCredits last, because
 * its callback may save at once and would otherwise store the new balance beside the old budget.
 */
#include "account/BudgetLedger.h"

#include <utility>

#include "account/RecordFormat.h"

namespace corvana {

BudgetLedger::BudgetLedger(std::function<void()> onCreditsChanged)
    : onCreditsChanged_(std::move(onCreditsChanged)) {}

void BudgetLedger::setCredits(double value) {
    const std::int32_t next = record::saturate32(value);
    if (next == credits_) return;
    credits_ = next;
    if (onCreditsChanged_) onCreditsChanged_();
}

void BudgetLedger::placeBet(double totalBet) {
    maxWin += betShare(totalBet, denomination, percentage);
    setCredits(static_cast<double>(credits_) - totalBet * denomination);
}

// With credits at 2147483640 and units of 20 the sum saturates at 2147483647, so 7 is returned.
double BudgetLedger::creditable(double credits, double units) {
    return static_cast<double>(record::saturate32(credits + units)) - credits;
}

double BudgetLedger::takeWin(double chips) {
    // What the balance cannot hold stays in the budget: no value vanishes.
    const double credited = creditable(credits_, chips * denomination);
    maxWin -= credited;
    setCredits(static_cast<double>(credits_) + credited);
    return credited / denomination;
}

double BudgetLedger::creditOutsideBudget(double chips) {
    const double credited = creditable(credits_, chips * denomination);
    setCredits(static_cast<double>(credits_) + credited);
    return credited / denomination;
}

// Losing 10 chips at denomination 10 takes 100 units from the balance and returns 95 to the
// budget.
void BudgetLedger::loseStake(double chips) {
    const double amount = chips * denomination;
    maxWin += lostStakeShare * amount;
    setCredits(static_cast<double>(credits_) - amount);
}

}  // namespace corvana
