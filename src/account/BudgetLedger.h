#pragma once

#include <cstdint>
#include <functional>

#include "account/RecordFormat.h"

namespace corvana {

// The account's money: the balance (`credits`) and the budget that bounds every win
// (`maxWin`), both in account units, with the rules and the moves that keep the two in
// step. Every page, bonus round, gamble and the simulator move money through these
// operations only, so each money rule is written once and credits and budget always move
// together. Amounts handed in are chips, as the games show them; one chip is
// `denomination` account units.
class BudgetLedger {
public:
    // Share of a lost stand-alone gamble stake that goes back into the budget.
    static constexpr double lostStakeShare = 0.95;

    // `onCreditsChanged` runs after every change of the balance (the account saves there).
    explicit BudgetLedger(std::function<void()> onCreditsChanged = {});
    virtual ~BudgetLedger() = default;
    BudgetLedger(const BudgetLedger&) = delete;
    BudgetLedger& operator=(const BudgetLedger&) = delete;

    // Budget in account units that bounds every win.
    double maxWin = 20000;
    // Account units per chip.
    int denomination = 10;
    // Payout percentage: the share of every bet that goes into the budget.
    double percentage = 95;

    // The balance in account units.
    std::int32_t credits() const { return credits_; }
    // Drops a fraction toward zero and saturates at the 32-bit bounds; reports a change
    // only when the balance differs. Money that belongs to a round goes through the moves
    // below instead.
    void setCredits(double value) {
        const std::int32_t next = record::saturate32(value);
        if (next == credits_) return;
        credits_ = next;
        if (onCreditsChanged_) onCreditsChanged_();
    }

    // --- the rules, as pure functions of the amounts
    // What a bet of `totalBet` chips adds to the budget, in account units.
    static double betShare(double totalBet, int denomination, double percentage) {
        return totalBet * denomination * percentage / 100;
    }
    // Whether `chips` fit a budget of `maxWin` account units.
    static bool fits(double chips, int denomination, double maxWin) {
        return chips * denomination <= maxWin;
    }
    // The part of `units` a balance of `credits` can take before it saturates at
    // the 32-bit bound: all of it, less near the bound, none at the bound.
    static double creditable(double credits, double units) {
        return static_cast<double>(record::saturate32(credits + units)) - credits;
    }

    // --- tests on this account
    // Whether the balance pays a bet of `totalBet` chips.
    bool canPay(double totalBet) const { return totalBet * denomination <= credits_; }
    // Whether a pending win of `chips` fits the budget.
    bool winFits(double chips) const { return fits(chips, denomination, maxWin); }

    // --- the moves
    // A bet of a base-game spin: the budget rises by the bet's share, then the balance
    // pays the bet (one change of the balance). Inline: every spin of a session takes it.
    void placeBet(double totalBet) {
        maxWin += betShare(totalBet, denomination, percentage);
        setCredits(static_cast<double>(credits_) - totalBet * denomination);
    }
    // A win paid out of the budget: the budget falls by it and the balance rises by it in
    // the same step. Also each won step of the stand-alone gamble. A balance near its
    // 32-bit bound takes only what fits, and the budget gives up only that much; returns
    // the chips actually credited.
    // Inline, with setCredits and creditable: every paid spin of a session takes it.
    double takeWin(double chips) {
        // What the balance cannot hold stays in the budget: no value vanishes.
        const double credited = creditable(credits_, chips * denomination);
        maxWin -= credited;
        setCredits(static_cast<double>(credits_) + credited);
        return credited / denomination;
    }
    // Chips credited without touching the budget: bonus notifications, card-pick wins.
    // Returns the chips actually credited (less near the balance's 32-bit bound).
    double creditOutsideBudget(double chips);
    // A lost stake of the stand-alone gamble: the balance pays it, and lostStakeShare of
    // it goes back into the budget.
    void loseStake(double chips);

protected:
    // The balance read from storage; reports no change.
    void restoreCredits(std::int32_t value) { credits_ = value; }

private:
    std::function<void()> onCreditsChanged_;
    std::int32_t credits_ = 10000;
};

}  // namespace corvana
