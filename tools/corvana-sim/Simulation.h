#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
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

// What a run plays: the game, its stake and how many spins, cut into sessions.
// Session k of a run plays stream streamOf(shard, k) with its own budget, so the
// figures of a seed do not depend on how many threads share the sessions out.
struct RunOptions {
    int game = 52;
    std::int64_t spins = 1000000;         // in all, over every session and thread
    std::int64_t sessionSpins = 1000000;  // per session; the last one may be shorter
    int lines = 9;
    int bet = 1;
    double budget = 20000;  // starting maxWin of every session, account units
    std::uint64_t seed = 1;
    int threads = 1;  // threads taking sessions in turn
    Shard shard;
    // Whether the sessions sort every round's win into the win distribution.
    bool winDistribution = false;
};

// The account rules a fresh account plays under.
inline constexpr int kDenomination = 10;
inline constexpr double kPercentage = 95;

// The win distribution's buckets in multiples of the total bet: 0, then up to
// 1, 2, 5, 10, 20, 50, 100, 500, and above 500.
inline constexpr int kWinBuckets = 10;
inline constexpr std::array<double, kWinBuckets - 2> kWinBucketTops{1, 2, 5, 10, 20, 50, 100, 500};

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
    std::int64_t largestWin = 0;       // chips, one round
    std::int64_t largestWinSpins = 0;  // rounds that won it
    // With RunOptions::winDistribution: the rounds and their wins (chips) by bucket.
    std::array<std::int64_t, kWinBuckets> bucketSpins{};
    std::array<double, kWinBuckets> bucketWin{};
    std::string violation;  // empty unless an invariant broke

    void add(const SessionStats& other);
};

// One session of a run: the stream it played, how it ended, and its own sums
// of the figures that get intervals from the spread between sessions.
struct SessionRecord {
    std::uint64_t seed = 0;
    std::int64_t stream = 0;
    std::int64_t spins = 0;
    double finalBudget = 0;  // account units
    double totalBet = 0;     // chips
    double totalWin = 0;     // chips
    std::int64_t hits = 0;
    std::int64_t bonusSpins = 0;
    double bonusReturn = 0;  // sum over its bonuses of the bonus win / bet
};

// Derives the generator seed of stream `stream` from the run's seed.
std::uint64_t sessionSeed(std::uint64_t seed, std::int64_t stream);
// The stream session `session` of a shard plays.
std::int64_t streamOf(const Shard& shard, std::int64_t session);

// Plays one session of `spins` spins on this thread: its own generator and
// pool, its own budget; puts where it ended into `session` and adds the spins
// played to `done` now and then, for a progress display.
SessionStats playSession(const RunOptions& options, std::int64_t stream, std::int64_t spins,
                         SessionRecord& session, std::atomic<std::int64_t>* done = nullptr);

// The number of sessions a run of these options plays.
std::int64_t sessionCount(const RunOptions& options);

// What a run, or a merge of runs, found.
struct RunReport {
    int game = 52;
    int lines = 9;
    int bet = 1;
    double budget = 20000;
    int threads = 1;
    std::int64_t sessionSpins = 0;
    // The build of the tool and the game's tables the figures come from.
    std::string toolVersion;
    std::string tableFingerprint;
    SessionStats total;
    std::vector<SessionRecord> sessions;
    // Wall time of the run; for a merge the runs' times added up.
    double seconds = 0;
    // "K/N" for one shard of a study, empty otherwise.
    std::string shard;
};

// Watches a run from the calling thread while its sessions play: called a few
// times a second with the spins played so far, and once more at the end.
using ProgressWatch = std::function<void(std::int64_t done, double seconds, bool finished)>;

// Plays the run's sessions on options.threads threads, each taking the next
// session when it is done with one.
RunReport run(const RunOptions& options, const ProgressWatch& watch = {});

}  // namespace corvana::sim
