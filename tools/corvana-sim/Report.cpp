#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "GameRows.h"

namespace corvana::sim {
namespace {

constexpr double kZ95 = 1.96;

// The mean of n values from their sum and sum of squares, with its interval.
Estimate meanOf(double n, double sum, double sumSquared, double* sd = nullptr) {
    Estimate e;
    if (n <= 0) return e;
    e.value = sum / n;
    const double variance =
        n > 1 ? std::max(0.0, (sumSquared - n * e.value * e.value) / (n - 1)) : 0;
    if (sd) *sd = std::sqrt(variance);
    const double half = kZ95 * std::sqrt(variance / n);
    e.low = e.value - half;
    e.high = e.value + half;
    return e;
}

Estimate proportionOf(double n, double count) {
    Estimate e;
    if (n <= 0) return e;
    e.value = count / n;
    const double half = kZ95 * std::sqrt(e.value * (1 - e.value) / n);
    e.low = e.value - half;
    e.high = e.value + half;
    return e;
}

bool isBookGame(int game) {
    const GameEntry* row = gameRow(game);
    return row && isBook(*row);
}

nlohmann::ordered_json interval(const Estimate& e) {
    return {e.low, e.high};
}

// The additive sums, by the names the JSON gives them.
template <class Visit>
void eachSum(SessionStats& s, Visit visit) {
    visit("spins", s.spins);
    visit("hits", s.hits);
    visit("forced_nulls", s.forcedNulls);
    visit("budget_nulls", s.budgetNulls);
    visit("bonus_spins", s.bonusSpins);
    visit("free_games", s.freeGames);
    visit("retriggers", s.retriggers);
    visit("total_bet", s.totalBet);
    visit("total_win", s.totalWin);
    visit("bonus_win", s.bonusWin);
    visit("sum_return", s.sumReturn);
    visit("sum_return_squared", s.sumReturnSquared);
    visit("sum_bonus_return", s.sumBonusReturn);
    visit("sum_bonus_return_squared", s.sumBonusReturnSquared);
    visit("largest_win", s.largestWin);
}

}  // namespace

Figures figures(const RunReport& report) {
    const SessionStats& t = report.total;
    Figures f;
    if (t.spins == 0) return f;
    const double n = static_cast<double>(t.spins);
    // Every spin has the same stake, so the return is the mean spin return.
    f.rtp = meanOf(n, t.sumReturn, t.sumReturnSquared, &f.spinReturnSd);
    f.rtp.value = t.totalBet > 0 ? t.totalWin / t.totalBet : 0;
    f.hit = t.hits / n;
    f.forcedNulls = t.forcedNulls / n;
    f.budgetNulls = t.budgetNulls / (n + static_cast<double>(t.freeGames));
    f.bonusFrequency = proportionOf(n, static_cast<double>(t.bonusSpins));
    f.bonusRtp = t.totalBet > 0 ? t.bonusWin / t.totalBet : 0;
    f.baseRtp = f.rtp.value - f.bonusRtp;
    f.bonusShare = t.totalWin > 0 ? t.bonusWin / t.totalWin : 0;
    f.bonusAverage =
        meanOf(static_cast<double>(t.bonusSpins), t.sumBonusReturn, t.sumBonusReturnSquared);
    f.freeGamesPerBonus =
        t.bonusSpins > 0 ? static_cast<double>(t.freeGames) / static_cast<double>(t.bonusSpins) : 0;
    f.retriggerRate =
        t.freeGames > 0 ? static_cast<double>(t.retriggers) / static_cast<double>(t.freeGames) : 0;
    for (const SessionRecord& s : report.sessions) f.meanBudget += s.finalBudget;
    if (!report.sessions.empty()) f.meanBudget /= static_cast<double>(report.sessions.size());
    f.perSecond = report.seconds > 0 ? n / report.seconds : 0;
    return f;
}

std::string formatJson(const RunReport& report) {
    const Figures f = figures(report);
    SessionStats t = report.total;
    const bool book = isBookGame(report.game);
    nlohmann::ordered_json j;
    j["game"] = report.game;
    j["lines"] = report.lines;
    j["bet"] = report.bet;
    j["budget"] = report.budget;
    // The seed when all sessions share one.
    const bool oneSeed =
        std::all_of(report.sessions.begin(), report.sessions.end(),
                    [&](const SessionRecord& s) { return s.seed == report.sessions.front().seed; });
    if (!report.sessions.empty() && oneSeed)
        j["seed"] = report.sessions.front().seed;
    else
        j["seed"] = nullptr;
    j["threads"] = report.sessions.size();
    if (!report.shard.empty()) j["shard"] = report.shard;
    j["spins"] = t.spins;
    j["total_bet"] = t.totalBet;
    j["total_win"] = t.totalWin;
    j["rtp"] = f.rtp.value;
    j["rtp_ci95"] = interval(f.rtp);
    j["spin_return_sd"] = f.spinReturnSd;
    j["hit_frequency"] = f.hit;
    j["forced_null_share"] = f.forcedNulls;
    j["budget_null_share"] = f.budgetNulls;
    j["bonus_frequency"] = f.bonusFrequency.value;
    j["bonus_frequency_ci95"] = interval(f.bonusFrequency);
    j["bonus_win"] = t.bonusWin;
    j["bonus_rtp"] = f.bonusRtp;
    j["base_rtp"] = f.baseRtp;
    j["bonus_share_of_wins"] = f.bonusShare;
    j["bonus_average_total_bets"] = f.bonusAverage.value;
    j["bonus_average_ci95"] = interval(f.bonusAverage);
    if (book) {
        j["free_games_played"] = t.freeGames;
        j["free_games_per_bonus"] = f.freeGamesPerBonus;
        j["retriggers"] = t.retriggers;
        j["retrigger_rate"] = f.retriggerRate;
    }
    j["largest_win"] = t.largestWin;
    j["final_budget"] = f.meanBudget;
    nlohmann::ordered_json budgets = nlohmann::ordered_json::array();
    nlohmann::ordered_json sessions = nlohmann::ordered_json::array();
    for (const SessionRecord& s : report.sessions) {
        budgets.push_back(s.finalBudget);
        sessions.push_back({{"seed", s.seed},
                            {"stream", s.stream},
                            {"spins", s.spins},
                            {"final_budget", s.finalBudget}});
    }
    j["final_budgets"] = budgets;
    j["bonus_rounds"] = "played";
    j["seconds"] = report.seconds;
    j["spins_per_second"] = f.perSecond;
    j["sessions"] = sessions;
    nlohmann::ordered_json sums;
    eachSum(t, [&](const char* name, auto& value) { sums[name] = value; });
    j["sums"] = sums;
    return j.dump();
}

std::string formatText(const RunReport& report) {
    const Figures f = figures(report);
    const SessionStats& t = report.total;
    const bool book = isBookGame(report.game);
    const char* bonusName = book ? "free-game return" : "bonus return";
    std::string seed = "mixed";
    if (!report.sessions.empty()) seed = std::to_string(report.sessions.front().seed);
    char buffer[4096];
    int n = std::snprintf(
        buffer, sizeof buffer,
        "game %d, %d lines, bet %d per line, starting budget %.2f, seed %s, %zu session(s)%s%s\n"
        "spins                 %lld\n"
        "total bet             %.0f\n"
        "total win             %.0f\n"
        "return to player      %.5f  (95%% confidence %.5f .. %.5f)\n"
        "  base game           %.5f\n"
        "  %-19s %.5f  (%.1f%% of all wins)\n"
        "spin return sd        %.4f\n"
        "hit frequency         %.5f\n"
        "forced null results   %.5f\n"
        "budget null results   %.6f  (per draw)\n"
        "%-21s %.6f  (1 in %.1f spins)\n"
        "average %-13s %.2f total bets  (95%% confidence %.2f .. %.2f)\n",
        report.game, report.lines, report.bet, report.budget, seed.c_str(), report.sessions.size(),
        report.shard.empty() ? "" : ", shard ", report.shard.c_str(),
        static_cast<long long>(t.spins), t.totalBet, t.totalWin, f.rtp.value, f.rtp.low, f.rtp.high,
        f.baseRtp, bonusName, f.bonusRtp, 100 * f.bonusShare, f.spinReturnSd, f.hit, f.forcedNulls,
        f.budgetNulls, book ? "free-game frequency" : "bonus frequency", f.bonusFrequency.value,
        f.bonusFrequency.value > 0 ? 1 / f.bonusFrequency.value : 0.0,
        book ? "free-game win" : "bonus win", f.bonusAverage.value, f.bonusAverage.low,
        f.bonusAverage.high);
    std::string text(buffer, static_cast<std::size_t>(std::max(0, n)));
    if (book) {
        n = std::snprintf(buffer, sizeof buffer,
                          "free games per bonus  %.3f  (%lld played)\n"
                          "retrigger rate        %.5f  per free game\n",
                          f.freeGamesPerBonus, static_cast<long long>(t.freeGames),
                          f.retriggerRate);
        text.append(buffer, static_cast<std::size_t>(std::max(0, n)));
    }
    n = std::snprintf(buffer, sizeof buffer,
                      "largest win           %lld\n"
                      "final budget          %.2f%s\n"
                      "spins per second      %.0f  (%.3f s)\n",
                      static_cast<long long>(t.largestWin), f.meanBudget,
                      report.sessions.size() > 1 ? " (mean over sessions)" : "", f.perSecond,
                      report.seconds);
    text.append(buffer, static_cast<std::size_t>(std::max(0, n)));
    return text;
}

ParsedReport parseReport(const std::string& text) {
    ParsedReport parsed;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        parsed.error = "not a JSON report";
        return parsed;
    }
    try {
        RunReport& r = parsed.report;
        r.game = j.at("game").get<int>();
        r.lines = j.at("lines").get<int>();
        r.bet = j.at("bet").get<int>();
        r.budget = j.at("budget").get<double>();
        r.seconds = j.at("seconds").get<double>();
        const nlohmann::json& sums = j.at("sums");
        eachSum(r.total, [&](const char* name, auto& value) {
            value = sums.at(name).get<std::remove_reference_t<decltype(value)>>();
        });
        for (const nlohmann::json& s : j.at("sessions")) {
            SessionRecord session;
            session.seed = s.at("seed").get<std::uint64_t>();
            session.stream = s.at("stream").get<std::int64_t>();
            session.spins = s.at("spins").get<std::int64_t>();
            session.finalBudget = s.at("final_budget").get<double>();
            r.sessions.push_back(session);
        }
    } catch (const nlohmann::json::exception& e) {
        parsed.error = std::string("not a corvana-sim report: ") + e.what();
    }
    return parsed;
}

MergeResult merge(const std::vector<std::pair<std::string, RunReport>>& named) {
    MergeResult result;
    if (named.empty()) {
        result.error = "nothing to merge";
        return result;
    }
    RunReport& merged = result.report;
    const RunReport& first = named.front().second;
    merged.game = first.game;
    merged.lines = first.lines;
    merged.bet = first.bet;
    merged.budget = first.budget;
    std::map<std::pair<std::uint64_t, std::int64_t>, std::string> streams;
    for (const auto& [name, report] : named) {
        if (report.game != first.game || report.lines != first.lines || report.bet != first.bet ||
            report.budget != first.budget) {
            result.error =
                name + " plays another game, stake or starting budget than " + named.front().first;
            return result;
        }
        for (const SessionRecord& s : report.sessions) {
            const auto [at, fresh] = streams.emplace(std::make_pair(s.seed, s.stream), name);
            if (!fresh) {
                result.error = name + " repeats stream " + std::to_string(s.stream) + " of seed " +
                               std::to_string(s.seed) + " from " + at->second;
                return result;
            }
            merged.sessions.push_back(s);
        }
        merged.total.add(report.total);
        merged.seconds += report.seconds;
    }
    return result;
}

}  // namespace corvana::sim
