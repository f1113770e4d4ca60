#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvana::sim {

// What a run plays: the game, its stake and how many sessions of how many spins.
struct RunOptions {
    int game = 52;
    std::int64_t spins = 1000000;  // per session (thread)
    int lines = 9;
    int bet = 1;
    double budget = 20000;  // starting maxWin of every session, account units
    std::uint64_t seed = 1;
    int threads = 1;
    bool json = false;
};

// The account rules a fresh account plays under.
inline constexpr int kDenomination = 10;
inline constexpr double kPercentage = 95;

// Sums of one session; sessions are added up for the report.
struct SessionStats {
    std::int64_t spins = 0;
    std::int64_t hits = 0;         // spins with a line win
    std::int64_t forcedNulls = 0;  // spins the null share decided
    std::int64_t bonusSpins = 0;   // spins with three or more bonus symbols
    double bonusWin = 0;           // chips won in the bonus rounds
    double totalBet = 0;           // chips
    double totalWin = 0;           // chips
    double sumReturn = 0;          // per spin: win / bet
    double sumReturnSquared = 0;
    std::int64_t largestWin = 0;  // chips
    double finalBudget = 0;       // account units
    std::string violation;        // empty unless an invariant broke

    void add(const SessionStats& other);
};

// Derives the generator seed of session `index` from the run's seed.
std::uint64_t sessionSeed(std::uint64_t seed, int index);

// Plays one session: its own generator and pool, its own budget.
SessionStats playSession(const RunOptions& options, int index);

struct RunReport {
    RunOptions options;
    SessionStats total;
    std::vector<double> finalBudgets;
    double seconds = 0;
};

// Plays options.threads sessions side by side.
RunReport run(const RunOptions& options);

std::string formatText(const RunReport& report);
std::string formatJson(const RunReport& report);

}  // namespace corvana::sim
