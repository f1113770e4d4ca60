#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Simulation.h"

namespace corvana::sim {

// A value with a 95 % confidence interval.
struct Estimate {
    double value = 0;
    double low = 0;
    double high = 0;
};

// The figures of a report, all derived from its sums.
struct Figures {
    Estimate rtp;
    double spinReturnSd = 0;
    double hit = 0;
    double forcedNulls = 0;
    // Budget nulls per draw (base spins and free games).
    double budgetNulls = 0;
    Estimate bonusFrequency;
    // The bonus rounds' or free games' part of the return, and the rest.
    double bonusRtp = 0;
    double baseRtp = 0;
    double bonusShare = 0;
    // The average bonus win in total bets.
    Estimate bonusAverage;
    double freeGamesPerBonus = 0;
    // Retriggers per free game played.
    double retriggerRate = 0;
    double meanBudget = 0;
    double perSecond = 0;
};

Figures figures(const RunReport& report);

std::string formatText(const RunReport& report);
// One JSON object with the figures, the sessions and the sums, which merge() reads.
std::string formatJson(const RunReport& report);

// A report read back from formatJson's text; `error` says what is missing.
struct ParsedReport {
    RunReport report;
    std::string error;
};
ParsedReport parseReport(const std::string& text);

// Reports of the same game, lines, bet and starting budget add up into one,
// with every figure exact for all their spins. A stream (seed and index)
// counts once: a merge that would count one twice, as from the same file
// given twice, is refused with `error` naming both.
struct MergeResult {
    RunReport report;
    std::string error;
};
MergeResult merge(const std::vector<std::pair<std::string, RunReport>>& named);

}  // namespace corvana::sim
