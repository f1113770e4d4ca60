/*
 * Plays a run by cutting its spins into sessions, spreading these over worker threads and adding
 * up their sums. Workers in run() take session numbers from a shared atomic counter, and
 * playSession() sets up a generator, a pool and an account for each before SessionLoop plays the
 * spins. The generator seed comes from the run's seed and the stream number, and results go into
 * the session's own slot, so neither depends on which thread plays the session.
 */
#include "Simulation.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "GameRounds.h"
#include "GameRows.h"
#include "SessionLoop.h"
#include "account/BudgetLedger.h"
#include "account/Common.h"
#include "platform/Random.h"

namespace corvana::sim {
namespace {

// A SplitMix64 step. The addition, the multiplications by odd constants and the xors with a right
// shift can each be undone modulo 2^64, so no two inputs share an output.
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
    // The count belongs to the larger win: 500 seen twice plus 500 seen once gives 500 three
    // times, while 800 seen once replaces both fields.
    if (other.largestWin > largestWin) {
        largestWin = other.largestWin;
        largestWinSpins = other.largestWinSpins;
    } else if (other.largestWin == largestWin) {
        largestWinSpins += other.largestWinSpins;
    }
    for (int b = 0; b < kWinBuckets; ++b) {
        bucketSpins[b] += other.bucketSpins[b];
        bucketWin[b] += other.bucketWin[b];
    }
    if (violation.empty()) violation = other.violation;
}

std::uint64_t sessionSeed(std::uint64_t seed, std::int64_t stream) {
    // Both steps are one-to-one, so different streams of a seed get different
    // generator seeds.
    return mix(seed ^ mix(static_cast<std::uint64_t>(stream) + 1));
}

std::int64_t streamOf(const Shard& shard, std::int64_t session) {
    // With index below count no two shards share a stream: index 1 of 3 plays 1, 4, 7 and so on.
    return shard.index + static_cast<std::int64_t>(shard.count) * session;
}

std::int64_t sessionCount(const RunOptions& options) {
    if (options.spins <= 0 || options.sessionSpins <= 0) return 0;
    // Rounds up without a sum that could overflow: 2,500 spins in sessions of 1,000 make 2499 /
    // 1000 + 1 = 3.
    return (options.spins - 1) / options.sessionSpins + 1;
}

SessionStats playSession(const RunOptions& options, std::int64_t stream, std::int64_t spins,
                         SessionRecord& session, std::atomic<std::int64_t>* done) {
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
    SessionLoop loop{.account = account,
                     .stake = static_cast<double>(options.bet) * options.lines,
                     .spins = spins,
                     .winDistribution = options.winDistribution,
                     .done = done,
                     .stats = stats,
                     .session = session};
    // Without a round nothing is played, and the record below shows zero spins. The loop adds to
    // session.bonusReturn itself, so that field is not copied here.
    if (round) round->playSession(loop);
    session.seed = options.seed;
    session.stream = stream;
    session.spins = stats.spins;
    session.finalBudget = account.maxWin;
    session.totalBet = stats.totalBet;
    session.totalWin = stats.totalWin;
    session.hits = stats.hits;
    session.bonusSpins = stats.bonusSpins;
    // The generator lives on this stack, so it must be withdrawn before the function returns.
    Common::useRandomSource(nullptr);
    return stats;
}

RunReport run(const RunOptions& options, const ProgressWatch& watch) {
    RunReport report;
    report.game = options.game;
    report.lines = options.lines;
    report.bet = options.bet;
    report.budget = options.budget;
    report.sessionSpins = options.sessionSpins;
    report.toolVersion = toolVersion();
    if (const GameEntry* row = gameRow(options.game))
        report.tableFingerprint = tableFingerprint(*row);
    if (options.shard.count > 1)
        report.shard =
            std::to_string(options.shard.index + 1) + "/" + std::to_string(options.shard.count);
    const std::int64_t sessions = sessionCount(options);
    const auto count = static_cast<std::size_t>(sessions);
    // Sized before the workers start, so they write to separate elements without a lock or a
    // reallocation.
    std::vector<SessionStats> stats(count);
    report.sessions.resize(count);
    // Three sessions on eight threads use three. options.threads must be at least 1, as clamp()
    // needs its bounds in order.
    report.threads = static_cast<int>(std::clamp<std::int64_t>(sessions, 1, options.threads));
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<int> working{report.threads};
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < report.threads; ++t)
            workers.emplace_back([&] {
                // Each thread takes the next session still to play, so none waits
                // longer than one session for the others at the end.
                for (std::int64_t k = next++; k < sessions; k = next++) {
                    // The last session takes the rest: of 2,500 spins in sessions of 1,000, k = 2
                    // gets 500.
                    const std::int64_t spins =
                        std::min(options.sessionSpins, options.spins - k * options.sessionSpins);
                    stats[static_cast<std::size_t>(k)] =
                        playSession(options, streamOf(options.shard, k), spins,
                                    report.sessions[static_cast<std::size_t>(k)], &done);
                }
                --working;
            });
        if (watch) {
            // A few refreshes a second; a short run ends without waiting for one.
            double shown = 0;
            while (working.load() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (elapsed() - shown < 0.25) continue;
                shown = elapsed();
                watch(done.load(std::memory_order_relaxed), shown, false);
            }
        }
    }
    // The end of the block has joined the jthreads, so no worker still uses the locals or writes a
    // result.
    report.seconds = elapsed();
    if (watch) watch(done.load(), report.seconds, true);
    // Added in session order, so the floating-point sums do not vary with which thread finished
    // first.
    for (const SessionStats& s : stats) report.total.add(s);
    return report;
}

}  // namespace corvana::sim
