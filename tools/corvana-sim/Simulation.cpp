#include "Simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "BonusSimulation.h"
#include "account/BudgetLedger.h"
#include "account/Common.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/NineLineMath.h"
#include "games/nineline/QuillonProperties.h"
#include "games/nineline/SorvettaProperties.h"
#include "platform/Random.h"

namespace corvana::sim {
namespace {

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::unique_ptr<NineLineProperties> makeRecord(int game) {
    switch (game) {
        case 52:
            return std::make_unique<KalimboProperties>(nullptr);
        case 55:
            return std::make_unique<SorvettaProperties>(nullptr);
        default:
            return std::make_unique<QuillonProperties>(nullptr);
    }
}

bool reelsDiffer(const NineLineSlots& slots) {
    for (int c = 0; c < 5; ++c) {
        const int a = slots[3 * c], b = slots[3 * c + 1], d = slots[3 * c + 2];
        if (a == b || a == d || b == d) return false;
    }
    return true;
}

std::string slotsText(const NineLineSlots& slots) {
    std::string text;
    for (int s : slots) text += (text.empty() ? "" : " ") + std::to_string(s);
    return text;
}

}  // namespace

void SessionStats::add(const SessionStats& other) {
    spins += other.spins;
    hits += other.hits;
    forcedNulls += other.forcedNulls;
    bonusSpins += other.bonusSpins;
    bonusWin += other.bonusWin;
    totalBet += other.totalBet;
    totalWin += other.totalWin;
    sumReturn += other.sumReturn;
    sumReturnSquared += other.sumReturnSquared;
    largestWin = std::max(largestWin, other.largestWin);
    if (violation.empty()) violation = other.violation;
}

std::uint64_t sessionSeed(std::uint64_t seed, int index) {
    return mix(seed ^ mix(static_cast<std::uint64_t>(index) + 1));
}

SessionStats playSession(const RunOptions& options, int index) {
    // This thread's draws: its own generator and a fresh pool.
    Xoshiro256 generator(sessionSeed(options.seed, index));
    Common::useRandomSource(&generator);
    Common::resetPool();

    const NineLineMath& math = *NineLineMath::forGame(options.game);
    std::unique_ptr<NineLineProperties> record = makeRecord(options.game);
    record->lines = options.lines;
    record->betPerLine = options.bet;

    SessionStats stats;
    // A fresh account; its balance plays no part in the figures.
    BudgetLedger account;
    account.maxWin = options.budget;
    account.denomination = kDenomination;
    account.percentage = kPercentage;
    const double stake = static_cast<double>(options.bet) * options.lines;
    for (std::int64_t i = 0; i < options.spins; ++i) {
        // Spin start, as the page does it: the bet placed (its share into the
        // budget), the round reset, then the result drawn at once.
        account.placeBet(stake);
        record->resetRound();
        const double budgetHeld = account.maxWin;
        const NineLineSpin spin =
            math.getSpinResult(*record, account.maxWin, account.denomination, account.percentage);

        if (!reelsDiffer(spin.slots)) {
            stats.violation = "a reel holds a symbol twice: " + slotsText(spin.slots);
            break;
        }
        // The bonus round plays to its end before the win is taken.
        if (record->bonus) {
            ++stats.bonusSpins;
            stats.bonusWin +=
                playBonusRound(*record, options.game, account.denomination, account.maxWin);
        }
        const int paid = record->paid();
        if (paid > 0 && !BudgetLedger::fits(paid, account.denomination, budgetHeld)) {
            stats.violation = "a result wins " + std::to_string(paid) + " chips over a budget of " +
                              std::to_string(budgetHeld) + ": " + slotsText(spin.slots);
            break;
        }
        // Taking the win: out of the budget in the same step it is credited.
        account.takeWin(paid);
        record->isTaken = true;

        ++stats.spins;
        stats.totalBet += stake;
        stats.totalWin += paid;
        stats.hits += paid > 0;
        stats.forcedNulls += spin.forcedNull;
        const double r = paid / stake;
        stats.sumReturn += r;
        stats.sumReturnSquared += r * r;
        stats.largestWin = std::max<std::int64_t>(stats.largestWin, paid);
    }
    stats.finalBudget = account.maxWin;
    Common::useRandomSource(nullptr);
    return stats;
}

RunReport run(const RunOptions& options) {
    RunReport report;
    report.options = options;
    std::vector<SessionStats> sessions(static_cast<std::size_t>(options.threads));
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < options.threads; ++t)
            workers.emplace_back([&, t] { sessions[t] = playSession(options, t); });
    }
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const SessionStats& s : sessions) {
        report.total.add(s);
        report.finalBudgets.push_back(s.finalBudget);
    }
    return report;
}

namespace {

struct Figures {
    double rtp = 0, sd = 0, low = 0, high = 0, hit = 0, nulls = 0, bonus = 0, meanBudget = 0,
           perSecond = 0;
    // The bonus rounds' part of the return, their share of all wins and the
    // average bonus win in total bets.
    double bonusRtp = 0, bonusShare = 0, bonusAverage = 0;
};

Figures figures(const RunReport& report) {
    const SessionStats& t = report.total;
    Figures f;
    if (t.spins == 0) return f;
    const double n = static_cast<double>(t.spins);
    f.rtp = t.totalBet > 0 ? t.totalWin / t.totalBet : 0;
    const double mean = t.sumReturn / n;
    const double variance =
        n > 1 ? std::max(0.0, (t.sumReturnSquared - n * mean * mean) / (n - 1)) : 0;
    f.sd = std::sqrt(variance);
    const double half = 1.96 * f.sd / std::sqrt(n);
    f.low = f.rtp - half;
    f.high = f.rtp + half;
    f.hit = t.hits / n;
    f.nulls = t.forcedNulls / n;
    f.bonus = t.bonusSpins / n;
    f.bonusRtp = t.totalBet > 0 ? t.bonusWin / t.totalBet : 0;
    f.bonusShare = t.totalWin > 0 ? t.bonusWin / t.totalWin : 0;
    const double stake = static_cast<double>(report.options.bet) * report.options.lines;
    f.bonusAverage = t.bonusSpins > 0 && stake > 0 ? t.bonusWin / t.bonusSpins / stake : 0;
    for (double b : report.finalBudgets) f.meanBudget += b;
    if (!report.finalBudgets.empty())
        f.meanBudget /= static_cast<double>(report.finalBudgets.size());
    f.perSecond = report.seconds > 0 ? n / report.seconds : 0;
    return f;
}

}  // namespace

std::string formatJson(const RunReport& report) {
    const Figures f = figures(report);
    const RunOptions& o = report.options;
    const SessionStats& t = report.total;
    nlohmann::ordered_json j;
    j["game"] = o.game;
    j["lines"] = o.lines;
    j["bet"] = o.bet;
    j["budget"] = o.budget;
    j["seed"] = o.seed;
    j["threads"] = o.threads;
    j["spins"] = t.spins;
    j["total_bet"] = t.totalBet;
    j["total_win"] = t.totalWin;
    j["rtp"] = f.rtp;
    j["rtp_ci95"] = {f.low, f.high};
    j["spin_return_sd"] = f.sd;
    j["hit_frequency"] = f.hit;
    j["forced_null_share"] = f.nulls;
    j["bonus_frequency"] = f.bonus;
    j["bonus_win"] = t.bonusWin;
    j["bonus_rtp"] = f.bonusRtp;
    j["bonus_share_of_wins"] = f.bonusShare;
    j["bonus_average_total_bets"] = f.bonusAverage;
    j["largest_win"] = t.largestWin;
    j["final_budget"] = f.meanBudget;
    j["final_budgets"] = report.finalBudgets;
    j["bonus_rounds"] = "played";
    j["seconds"] = report.seconds;
    j["spins_per_second"] = f.perSecond;
    return j.dump();
}

std::string formatText(const RunReport& report) {
    const Figures f = figures(report);
    const RunOptions& o = report.options;
    const SessionStats& t = report.total;
    char buffer[2048];
    std::snprintf(
        buffer, sizeof buffer,
        "game %d, %d lines, bet %d per line, starting budget %.2f, seed %llu, %d "
        "session(s)\n"
        "spins                 %lld\n"
        "total bet             %.0f\n"
        "total win             %.0f\n"
        "return to player      %.5f  (95%% confidence %.5f .. %.5f)\n"
        "spin return sd        %.4f\n"
        "hit frequency         %.5f\n"
        "forced null results   %.5f\n"
        "bonus frequency       %.5f  (1 in %.1f spins)\n"
        "bonus return          %.5f  (%.1f%% of all wins; average bonus win %.2f total bets)\n"
        "largest win           %lld\n"
        "final budget          %.2f%s\n"
        "spins per second      %.0f  (%.3f s)\n",
        o.game, o.lines, o.bet, o.budget, static_cast<unsigned long long>(o.seed), o.threads,
        static_cast<long long>(t.spins), t.totalBet, t.totalWin, f.rtp, f.low, f.high, f.sd, f.hit,
        f.nulls, f.bonus, f.bonus > 0 ? 1 / f.bonus : 0.0, f.bonusRtp, 100 * f.bonusShare,
        f.bonusAverage, static_cast<long long>(t.largestWin), f.meanBudget,
        o.threads > 1 ? " (mean over sessions)" : "", f.perSecond, report.seconds);
    return buffer;
}

}  // namespace corvana::sim
