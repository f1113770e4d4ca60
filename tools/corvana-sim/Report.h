#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Intervals.h"
#include "Simulation.h"

namespace corvana::sim {

// The figures of a report, all derived from its sums; the intervals come
// from the spread between its sessions.
struct Figures {
    Estimate rtp;
    double spinReturnSd = 0;
    Estimate hit;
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

// How a report is written.
enum class Format { Text, Json, Csv };

// The report as text, JSON or CSV, ending in a newline.
std::string formatReport(const RunReport& report, Format format);

std::string formatText(const RunReport& report);
// One JSON object with the figures, the sessions and the sums, which merge() reads.
std::string formatJson(const RunReport& report);
// A header line, then one line per figure: game, figure, value and its intervals.
std::string formatCsv(const RunReport& report);

// A report read back from formatJson's text; `error` says what is missing.
struct ParsedReport {
    RunReport report;
    std::string error;
};
ParsedReport parseReport(const std::string& text);

// Reports of the same game, lines, bet and starting budget, made by the same
// tool version from the same game tables, add up into one,
// with every figure exact for all their spins. A stream (seed and index)
// counts once: a merge that would count one twice, as from the same file
// given twice, is refused with `error` naming both.
struct MergeResult {
    RunReport report;
    std::string error;
};
MergeResult merge(const std::vector<std::pair<std::string, RunReport>>& named);

}  // namespace corvana::sim
