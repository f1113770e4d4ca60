#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvana::sim {

// The part of the line return that one paying symbol and run length makes.
struct ParLineEntry {
    int symbol = 0;
    int length = 0;
    double probability = 0;  // of one line showing this best run
    double rtp = 0;          // its share of the return, per total bet
};

// A game's figures as the pay table and the reel weights give them, without
// simulation, for a budget that never binds.
struct ParSheet {
    int game = 0;
    bool book = false;  // a book game: scatter pays and free games
    int lines = 9;
    int bet = 1;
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
};

// The par sheet of game `game` played at `lines` and `bet` (the bet matters
// only where a bonus depends on the total bet); empty for an unknown game.
std::optional<ParSheet> computePar(int game, int lines, int bet);

std::string formatParText(const ParSheet& par);
std::string formatParJson(const ParSheet& par);
// A header line, then one line per figure.
std::string formatParCsv(const ParSheet& par);

}  // namespace corvana::sim
