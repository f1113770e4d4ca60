#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvana::sim {

// Which of `count` disjoint random streams of a seed a run plays: thread t of
// the run plays stream index + count x t, so the shards of a study never share
// a stream, whatever their thread counts.
struct Shard {
    int index = 0;  // 0-based
    int count = 1;
};

// What a run plays: the game, its stake and how many sessions of how many spins.
struct RunOptions {
    int game = 52;
    std::int64_t spins = 1000000;  // per session (thread)
    int lines = 9;
    int bet = 1;
    double budget = 20000;  // starting maxWin of every session, account units
    std::uint64_t seed = 1;
    int threads = 1;
    Shard shard;
};

// The account rules a fresh account plays under.
inline constexpr int kDenomination = 10;
inline constexpr double kPercentage = 95;

// Sums over base spins, each with the bonus round or free games it led to;
// sessions, runs and shards add up with add(), so every figure of a report
// is exact for the spins it covers.
struct SessionStats {
    std::int64_t spins = 0;
    std::int64_t hits = 0;         // rounds with a win
    std::int64_t forcedNulls = 0;  // base spins the null share decided
    std::int64_t budgetNulls = 0;  // draws (spins and free games) no attempt could pay
    std::int64_t bonusSpins = 0;   // spins that started a bonus round or free games
    std::int64_t freeGames = 0;    // free games played
    std::int64_t retriggers = 0;   // free games that awarded more
    double totalBet = 0;           // chips
    double totalWin = 0;           // chips
    double bonusWin = 0;           // chips won in the bonus rounds or free games
    double sumReturn = 0;          // per spin: the round's win / bet
    double sumReturnSquared = 0;
    double sumBonusReturn = 0;  // per bonus: its win / bet
    double sumBonusReturnSquared = 0;
    std::int64_t largestWin = 0;  // chips, one round
    std::string violation;        // empty unless an invariant broke

    void add(const SessionStats& other);
};

// One session of a run: the stream it played and how it ended.
struct SessionRecord {
    std::uint64_t seed = 0;
    std::int64_t stream = 0;
    std::int64_t spins = 0;
    double finalBudget = 0;  // account units
};

// Derives the generator seed of stream `stream` from the run's seed.
std::uint64_t sessionSeed(std::uint64_t seed, std::int64_t stream);
// The stream thread `thread` of a shard plays.
std::int64_t streamOf(const Shard& shard, int thread);

// Plays one session on this thread: its own generator and pool, its own
// budget; puts where it ended into `session`.
SessionStats playSession(const RunOptions& options, std::int64_t stream, SessionRecord& session);

// What a run, or a merge of runs, found.
struct RunReport {
    int game = 52;
    int lines = 9;
    int bet = 1;
    double budget = 20000;
    SessionStats total;
    std::vector<SessionRecord> sessions;
    // Wall time of the run; for a merge the runs' times added up.
    double seconds = 0;
    // "K/N" for one shard of a study, empty otherwise.
    std::string shard;
};

// Plays options.threads sessions side by side.
RunReport run(const RunOptions& options);

}  // namespace corvana::sim
