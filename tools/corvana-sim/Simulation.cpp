#include "Simulation.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "GameRounds.h"
#include "GameRows.h"
#include "account/BudgetLedger.h"
#include "account/Common.h"
#include "platform/Random.h"

namespace corvana::sim {
namespace {

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

void SessionStats::add(const SessionStats& other) {
    spins += other.spins;
    hits += other.hits;
    forcedNulls += other.forcedNulls;
    budgetNulls += other.budgetNulls;
    bonusSpins += other.bonusSpins;
    freeGames += other.freeGames;
    retriggers += other.retriggers;
    totalBet += other.totalBet;
    totalWin += other.totalWin;
    bonusWin += other.bonusWin;
    sumReturn += other.sumReturn;
    sumReturnSquared += other.sumReturnSquared;
    sumBonusReturn += other.sumBonusReturn;
    sumBonusReturnSquared += other.sumBonusReturnSquared;
    largestWin = std::max(largestWin, other.largestWin);
    if (violation.empty()) violation = other.violation;
}

std::uint64_t sessionSeed(std::uint64_t seed, std::int64_t stream) {
    // Both steps are one-to-one, so different streams of a seed get different
    // generator seeds.
    return mix(seed ^ mix(static_cast<std::uint64_t>(stream) + 1));
}

std::int64_t streamOf(const Shard& shard, int thread) {
    return shard.index + static_cast<std::int64_t>(shard.count) * thread;
}

SessionStats playSession(const RunOptions& options, std::int64_t stream, SessionRecord& session) {
    // This thread's draws: its own generator and a fresh pool.
    Xoshiro256 generator(sessionSeed(options.seed, stream));
    Common::useRandomSource(&generator);
    Common::resetPool();

    SessionStats stats;
    const GameEntry* row = gameRow(options.game);
    const std::unique_ptr<GameRound> round =
        row ? makeGameRound(*row, options.lines, options.bet) : nullptr;
    if (!round) stats.violation = "game " + std::to_string(options.game) + " cannot be played";
    // A fresh account; its balance plays no part in the figures.
    BudgetLedger account;
    account.maxWin = options.budget;
    account.denomination = kDenomination;
    account.percentage = kPercentage;
    const double stake = static_cast<double>(options.bet) * options.lines;
    for (std::int64_t i = 0; round && i < options.spins; ++i) {
        // Spin start, as the pages do it: the bet placed (its share into the
        // budget), then the round drawn and played to its end.
        account.placeBet(stake);
        const double budgetHeld = account.maxWin;
        const RoundOutcome out = round->play(account);
        if (!out.violation.empty()) {
            stats.violation = out.violation;
            break;
        }
        if (out.paid > 0 && !BudgetLedger::fits(out.paid, account.denomination, budgetHeld)) {
            stats.violation = "a round wins " + std::to_string(out.paid) +
                              " chips over a budget of " + std::to_string(budgetHeld);
            break;
        }
        // Taking the win: out of the budget in the same step it is credited.
        account.takeWin(static_cast<double>(out.paid));

        ++stats.spins;
        stats.totalBet += stake;
        stats.totalWin += static_cast<double>(out.paid);
        stats.hits += out.paid > 0;
        stats.forcedNulls += out.forcedNull;
        stats.budgetNulls += out.budgetNulls;
        const double r = static_cast<double>(out.paid) / stake;
        stats.sumReturn += r;
        stats.sumReturnSquared += r * r;
        if (out.bonus) {
            ++stats.bonusSpins;
            stats.bonusWin += static_cast<double>(out.bonusWin);
            const double b = static_cast<double>(out.bonusWin) / stake;
            stats.sumBonusReturn += b;
            stats.sumBonusReturnSquared += b * b;
        }
        stats.freeGames += out.freeGames;
        stats.retriggers += out.retriggers;
        stats.largestWin = std::max(stats.largestWin, out.paid);
    }
    session.seed = options.seed;
    session.stream = stream;
    session.spins = stats.spins;
    session.finalBudget = account.maxWin;
    Common::useRandomSource(nullptr);
    return stats;
}

RunReport run(const RunOptions& options) {
    RunReport report;
    report.game = options.game;
    report.lines = options.lines;
    report.bet = options.bet;
    report.budget = options.budget;
    if (options.shard.count > 1)
        report.shard =
            std::to_string(options.shard.index + 1) + "/" + std::to_string(options.shard.count);
    const auto threads = static_cast<std::size_t>(options.threads);
    std::vector<SessionStats> stats(threads);
    report.sessions.resize(threads);
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < options.threads; ++t)
            workers.emplace_back([&, t] {
                stats[t] = playSession(options, streamOf(options.shard, t), report.sessions[t]);
            });
    }
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const SessionStats& s : stats) report.total.add(s);
    return report;
}

}  // namespace corvana::sim
