#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "GameRounds.h"
#include "Simulation.h"
#include "account/BudgetLedger.h"

namespace corvana::sim {

// The spins of one session over a game's rounds, counted into its sums. A
// round type gives void play(BudgetLedger&, RoundOutcome&), which restarts the outcome and
// plays one round into it; the loop is written once and compiled for each round type, so
// that a spin costs no virtual call and builds no outcome of its own.
struct SessionLoop {
    BudgetLedger& account;
    double stake = 0;  // chips a spin bets
    std::int64_t spins = 0;
    bool winDistribution = false;
    // Told of the spins played now and then, for a progress display; may be null.
    std::atomic<std::int64_t>* done = nullptr;
    SessionStats& stats;
    SessionRecord& session;

    template <class Round>
    void run(Round& round);
};

template <class Round>
void SessionLoop::run(Round& round) {
    // Spins played since `done` was last told.
    constexpr std::int64_t progressStep = 1 << 14;
    std::int64_t untold = 0;
    RoundOutcome out;
    for (std::int64_t i = 0; i < spins; ++i) {
        if (done && ++untold == progressStep) {
            done->fetch_add(untold, std::memory_order_relaxed);
            untold = 0;
        }
        // Spin start, as the pages do it: the bet placed (its share into the
        // budget), then the round drawn and played to its end.
        account.placeBet(stake);
        const double budgetHeld = account.maxWin;
        round.play(account, out);
        if (!out.violation.empty()) [[unlikely]] {
            stats.violation = out.violation;
            break;
        }
        if (out.paid > 0) {
            if (!BudgetLedger::fits(out.paid, account.denomination, budgetHeld)) {
                stats.violation = "a round wins " + std::to_string(out.paid) +
                                  " chips over a budget of " + std::to_string(budgetHeld);
                break;
            }
            // Taking the win: out of the budget in the same step it is
            // credited. Taking nothing would change neither.
            account.takeWin(static_cast<double>(out.paid));
        }

        ++stats.spins;
        stats.totalBet += stake;
        stats.forcedNulls += out.forcedNull;
        stats.budgetNulls += out.budgetNulls;
        stats.hits += out.paid > 0;
        stats.totalWin += static_cast<double>(out.paid);
        const double r = static_cast<double>(out.paid) / stake;
        stats.sumReturn += r;
        stats.sumReturnSquared += r * r;
        if (out.bonus) {
            ++stats.bonusSpins;
            stats.bonusWin += static_cast<double>(out.bonusWin);
            const double b = static_cast<double>(out.bonusWin) / stake;
            stats.sumBonusReturn += b;
            stats.sumBonusReturnSquared += b * b;
            session.bonusReturn += b;
        }
        stats.freeGames += out.freeGames;
        stats.retriggers += out.retriggers;
        if (out.paid > stats.largestWin) {
            stats.largestWin = out.paid;
            stats.largestWinSpins = 0;
        }
        stats.largestWinSpins += out.paid == stats.largestWin;
        if (winDistribution) {
            int bucket = 0;
            if (out.paid > 0) {
                bucket = 1;
                while (bucket < kWinBuckets - 1 && r > kWinBucketTops[bucket - 1]) ++bucket;
            }
            ++stats.bucketSpins[bucket];
            stats.bucketWin[bucket] += static_cast<double>(out.paid);
        }
    }
    if (done) done->fetch_add(untold, std::memory_order_relaxed);
}

}  // namespace corvana::sim
