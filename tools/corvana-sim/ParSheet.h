#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Intervals.h"

namespace corvana::sim {

// The part of the line return that one paying symbol and run length makes.
struct ParLineEntry {
    int symbol = 0;
    int length = 0;
    double probability = 0;  // of one line showing this best run
    double rtp = 0;          // its share of the return, per total bet
};

// One bucket of the win distribution, in multiples of the total bet.
struct ParWinBucket {
    double above = 0;  // wins above this (the first bucket: exactly 0)
    double upTo = 0;   // up to this; infinity for the last
    double probability = 0;
    double returnShare = 0;  // its part of the whole return
};

// The figures of the par sheet that come from play rather than from the tables:
// a run of the game's engines with a budget that never binds.
struct ParSimulation {
    std::int64_t spins = 0;
    std::uint64_t seed = 1;
    Estimate rtp;
    Estimate hitPerSpin;  // rounds that pay, as the player sees them
    double spinSd = 0;    // of one round's win, in total bets
    double maxWin = 0;    // the largest win of one round, total bets
    double maxWinProbability = 0;
    std::vector<ParWinBucket> buckets;
};

// A game's figures as the pay table and the reel weights give them, without
// simulation, for a budget that never binds; `simulation` adds what play shows.
struct ParSheet {
    int game = 0;
    bool book = false;  // a book game: scatter pays and free games
    int lines = 9;
    int bet = 1;
    // The tables: the pay of every symbol by run length (bets per line) and the
    // weights of the base game's pool.
    std::vector<std::array<int, 5>> payTable;
    std::vector<int> weights;
    std::vector<ParLineEntry> lineEntries;
    double lineReturn = 0;     // all played lines, per total bet
    double scatterReturn = 0;  // the bonus symbol anywhere (book games)
    double baseReturn = 0;     // lines and scatter of a drawn result
    // Chance that a drawn result pays; empty where it cannot be computed exactly.
    std::optional<double> hitRate;
    double triggerProbability = 0;  // three or more bonus symbols
    // Expected win of the bonus round or the free games (retriggers included),
    // per trigger, in total bets; the trigger spin's own win is base return.
    double bonusAverage = 0;
    double bonusReturn = 0;  // triggerProbability x bonusAverage
    // Book games: expected free games per bonus and the chance that the
    // first award's free game retriggers.
    double freeGamesPerBonus = 0;
    double retriggerProbability = 0;
    double returnBeforeNulls = 0;  // baseReturn + bonusReturn
    double forcedNullShare = 0;
    double totalReturn = 0;  // returnBeforeNulls x (1 - forcedNullShare)
    // The bonus chance per spin: the forced null results never trigger one.
    double bonusPerSpin = 0;
    std::optional<ParSimulation> simulation;
};

// The par sheet of game `game` played at `lines` and `bet` (the bet matters
// only where a bonus depends on the total bet); empty for an unknown game.
std::optional<ParSheet> computePar(int game, int lines, int bet);

// Adds the simulated figures: `spins` rounds in sessions of a million on `threads`
// threads from `seed`, with a budget that never binds. False when the run broke an
// invariant (put into `problem`).
bool simulatePar(ParSheet& par, std::int64_t spins, int threads, std::uint64_t seed,
                 std::string& problem);

std::string formatParText(const ParSheet& par);
std::string formatParJson(const ParSheet& par);
// A header line, then one line per figure.
std::string formatParCsv(const ParSheet& par);

}  // namespace corvana::sim
