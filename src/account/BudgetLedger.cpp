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

void BudgetLedger::takeWin(double chips) {
    const double amount = chips * denomination;
    maxWin -= amount;
    setCredits(static_cast<double>(credits_) + amount);
}

void BudgetLedger::creditOutsideBudget(double chips) {
    setCredits(static_cast<double>(credits_) + chips * denomination);
}

void BudgetLedger::loseStake(double chips) {
    const double amount = chips * denomination;
    maxWin += lostStakeShare * amount;
    setCredits(static_cast<double>(credits_) - amount);
}

}  // namespace corvana
