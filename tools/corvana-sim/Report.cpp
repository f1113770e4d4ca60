/*
 * Turns a run's sums and session records into figures, writes them as text, JSON or CSV, and reads
 * JSON reports back to add several into one. All three writers start from figures(), which takes
 * the values from the run's total sums and the intervals from the spread between sessions. The
 * JSON carries the sums and session records beside the figures. parseReport() takes back the
 * former but not the figures, so a merged report has its figures computed anew instead of
 * averaged. eachSum() names the sums for both directions and so keeps writer and reader in step.
 */
#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "GameRows.h"

namespace corvana::sim {
namespace {

// The sessions' pairs of one ratio figure.
template <class Pair>
Estimate overSessions(const RunReport& report, Pair pair) {
    // One (numerator, denominator) pair per session, such as (totalWin, totalBet) for the return.
    // The pairs stay undivided, so ratioEstimate() can still see how much each session weighs.
    std::vector<std::pair<double, double>> parts;
    parts.reserve(report.sessions.size());
    for (const SessionRecord& s : report.sessions) parts.push_back(pair(s));
    return ratioEstimate(parts);
}

// gameRow() can give null for a number it does not know; such a game counts as no book.
bool isBookGame(int game) {
    const GameEntry* row = gameRow(game);
    return row && isBook(*row);
}

// The interval of an estimate at kConfidenceLevels[level], null without one.
nlohmann::ordered_json interval(const Estimate& e, std::size_t level) {
    // The key is still written, with a JSON null, so readers find the same keys for one session as
    // for many. Otherwise the value is a two-element array, low then high.
    if (!e.intervals) return nullptr;
    return {(*e.intervals)[level].low, (*e.intervals)[level].high};
}

// "name_ci90", "name_ci95", "name_ci99" of an estimate.
void intervals(nlohmann::ordered_json& j, const std::string& name, const Estimate& e) {
    // lround() matters for the key names: a product like 0.29 * 100 comes out just below 29, and
    // the cast alone would make it 28.
    for (std::size_t i = 0; i < kConfidenceLevels.size(); ++i)
        j[name + "_ci" +
          std::to_string(static_cast<int>(std::lround(kConfidenceLevels[i] * 100)))] =
            interval(e, i);
}

// "  (90 % a .. b, 95 % c .. d, 99 % e .. f between sessions)" of an estimate.
std::string intervalText(const Estimate& e, const char* format) {
    if (!e.intervals) return "  (no interval: one session)";
    std::string text = "  (";
    char buffer[128];
    for (std::size_t i = 0; i < kConfidenceLevels.size(); ++i) {
        // The caller's format is pasted in twice, for low and high, so it must take exactly one
        // double. With "%.2f" the item becomes "%s%.0f %% %.2f .. %.2f", where the leading %s is
        // the separator, empty for the first level.
        const std::string item = std::string("%s%.0f %% ") + format + " .. " + format;
        std::snprintf(buffer, sizeof buffer, item.c_str(), i ? ", " : "",
                      kConfidenceLevels[i] * 100, (*e.intervals)[i].low, (*e.intervals)[i].high);
        text += buffer;
    }
    return text + ")";
}

// The additive sums, by the names the JSON gives them.
template <class Visit>
void eachSum(SessionStats& s, Visit visit) {
    // formatJson() reads through these references and parseReport() assigns through them, hence
    // the non-const parameter. The names are the keys in saved reports: after renaming one,
    // reports written earlier no longer parse.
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
    visit("largest_win_spins", s.largestWinSpins);
}

}  // namespace

Figures figures(const RunReport& report) {
    const SessionStats& t = report.total;
    Figures f;
    // Without spins the figures keep their defaults, and the divisions by n below need no guard of
    // their own.
    if (t.spins == 0) return f;
    const double n = static_cast<double>(t.spins);
    f.rtp = overSessions(
        report, [](const SessionRecord& s) { return std::make_pair(s.totalWin, s.totalBet); });
    // Replaces the value with the ratio of the run's total sums, so overSessions() is used here
    // for its intervals. The other estimates below are treated the same way.
    f.rtp.value = t.totalBet > 0 ? t.totalWin / t.totalBet : 0;
    const double meanReturn = t.sumReturn / n;
    // Sample deviation from the running sums alone. Returns of 0, 0 and 3 have sum 3, squares 9
    // and mean 1, so the variance is (9 - 3 * 1) / 2 = 3 and the result 1.732. When all returns
    // are nearly equal, rounding can push the difference below zero; max() keeps sqrt() from
    // giving NaN.
    f.spinReturnSd =
        n > 1
            ? std::sqrt(std::max(0.0, (t.sumReturnSquared - n * meanReturn * meanReturn) / (n - 1)))
            : 0;
    f.hit = overSessions(report, [](const SessionRecord& s) {
        return std::make_pair(static_cast<double>(s.hits), static_cast<double>(s.spins));
    });
    f.hit.value = t.hits / n;
    f.forcedNulls = t.forcedNulls / n;
    // Free games draw too, so they join the denominator: 3 budget nulls in 100 spins with 50 free
    // games give 3 / 150 = 0.02.
    f.budgetNulls = t.budgetNulls / (n + static_cast<double>(t.freeGames));
    f.bonusFrequency = overSessions(report, [](const SessionRecord& s) {
        return std::make_pair(static_cast<double>(s.bonusSpins), static_cast<double>(s.spins));
    });
    f.bonusFrequency.value = t.bonusSpins / n;
    f.bonusRtp = t.totalBet > 0 ? t.bonusWin / t.totalBet : 0;
    // Taken as the remainder, so the two parts add up to the return. With 1000 bet, 960 won and
    // 310 of that in bonuses, the return is 0.96, the bonus part 0.31, the base part 0.65 and the
    // bonus share 310 / 960 = 0.323.
    f.baseRtp = f.rtp.value - f.bonusRtp;
    f.bonusShare = t.totalWin > 0 ? t.bonusWin / t.totalWin : 0;
    // bonusReturn is already a sum of wins in units of the stake, so dividing by the bonus spins
    // gives an average in total bets: bonuses of 20 and 40 stakes average 30.
    f.bonusAverage = overSessions(report, [](const SessionRecord& s) {
        return std::make_pair(s.bonusReturn, static_cast<double>(s.bonusSpins));
    });
    f.bonusAverage.value =
        t.bonusSpins > 0 ? t.sumBonusReturn / static_cast<double>(t.bonusSpins) : 0;
    f.freeGamesPerBonus =
        t.bonusSpins > 0 ? static_cast<double>(t.freeGames) / static_cast<double>(t.bonusSpins) : 0;
    f.retriggerRate =
        t.freeGames > 0 ? static_cast<double>(t.retriggers) / static_cast<double>(t.freeGames) : 0;
    // A plain mean over sessions: a short last session counts as much as a full one.
    for (const SessionRecord& s : report.sessions) f.meanBudget += s.finalBudget;
    if (!report.sessions.empty()) f.meanBudget /= static_cast<double>(report.sessions.size());
    f.perSecond = report.seconds > 0 ? n / report.seconds : 0;
    return f;
}

std::string formatJson(const RunReport& report) {
    const Figures f = figures(report);
    // A copy, because eachSum() takes its stats by non-const reference.
    SessionStats t = report.total;
    const bool book = isBookGame(report.game);
    nlohmann::ordered_json j;
    j["tool_version"] = report.toolVersion;
    j["game"] = report.game;
    j["table_fingerprint"] = report.tableFingerprint;
    j["lines"] = report.lines;
    j["bet"] = report.bet;
    j["budget"] = report.budget;
    // The seed when all sessions share one.
    const bool oneSeed =
        std::all_of(report.sessions.begin(), report.sessions.end(),
                    [&](const SessionRecord& s) { return s.seed == report.sessions.front().seed; });
    // all_of() is true for an empty list, so the check for sessions must stand beside it before
    // front() is used.
    if (!report.sessions.empty() && oneSeed)
        j["seed"] = report.sessions.front().seed;
    else
        j["seed"] = nullptr;
    j["threads"] = report.threads;
    if (!report.shard.empty()) j["shard"] = report.shard;
    // The spins in all, and how they were cut into sessions.
    j["spins"] = t.spins;
    j["session_spins"] = report.sessionSpins;
    j["session_count"] = report.sessions.size();
    j["total_bet"] = t.totalBet;
    j["total_win"] = t.totalWin;
    j["rtp"] = f.rtp.value;
    intervals(j, "rtp", f.rtp);
    j["spin_return_sd"] = f.spinReturnSd;
    j["hit_frequency"] = f.hit.value;
    intervals(j, "hit_frequency", f.hit);
    j["forced_null_share"] = f.forcedNulls;
    j["budget_null_share"] = f.budgetNulls;
    j["bonus_frequency"] = f.bonusFrequency.value;
    intervals(j, "bonus_frequency", f.bonusFrequency);
    j["bonus_win"] = t.bonusWin;
    j["bonus_rtp"] = f.bonusRtp;
    j["base_rtp"] = f.baseRtp;
    j["bonus_share_of_wins"] = f.bonusShare;
    j["bonus_average_total_bets"] = f.bonusAverage.value;
    intervals(j, "bonus_average", f.bonusAverage);
    // These keys exist for book games alone, so a reader must not rely on them; parseReport()
    // takes the free games and retriggers from the sums.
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
                            {"final_budget", s.finalBudget},
                            {"total_bet", s.totalBet},
                            {"total_win", s.totalWin},
                            {"hits", s.hits},
                            {"bonus_spins", s.bonusSpins},
                            {"bonus_return", s.bonusReturn}});
    }
    j["final_budgets"] = budgets;
    j["bonus_rounds"] = "played";
    j["seconds"] = report.seconds;
    j["spins_per_second"] = f.perSecond;
    j["sessions"] = sessions;
    nlohmann::ordered_json sums;
    // The generic parameter hands over each sum in its own type, with no conversion to a common
    // one.
    eachSum(t, [&](const char* name, auto& value) { sums[name] = value; });
    j["sums"] = sums;
    return j.dump();
}

std::string formatReport(const RunReport& report, Format format) {
    switch (format) {
        case Format::Json:
            // dump() gives a single line without a newline, while the text and CSV writers end
            // their last line themselves.
            return formatJson(report) + "\n";
        case Format::Csv:
            return formatCsv(report);
        case Format::Text:
            break;
    }
    return formatText(report);
}

std::string formatText(const RunReport& report) {
    const Figures f = figures(report);
    const SessionStats& t = report.total;
    const bool book = isBookGame(report.game);
    std::string seed = "mixed";
    if (!report.sessions.empty()) seed = std::to_string(report.sessions.front().seed);
    std::string text;
    char buffer[1024];
    auto add = [&](const char* format, auto... values) {
        const int n = std::snprintf(buffer, sizeof buffer, format, values...);
        text.append(buffer, static_cast<std::size_t>(std::max(0, n)));
    };
    add("corvana-sim %s, game %d (tables %s), %d lines, bet %d per line, starting budget %.2f\n",
        report.toolVersion.c_str(), report.game, report.tableFingerprint.c_str(), report.lines,
        report.bet, report.budget);
    add("seed %s, %zu session(s) of up to %lld spins on %d thread(s)%s%s\n", seed.c_str(),
        report.sessions.size(), static_cast<long long>(report.sessionSpins), report.threads,
        report.shard.empty() ? "" : ", shard ", report.shard.c_str());
    add("spins                 %lld  (in all)\n", static_cast<long long>(t.spins));
    add("total bet             %.0f\n", t.totalBet);
    add("total win             %.0f\n", t.totalWin);
    add("return to player      %.5f%s\n", f.rtp.value, intervalText(f.rtp, "%.5f").c_str());
    add("  base game           %.5f\n", f.baseRtp);
    // The widths put each value behind 22 characters, level with the fixed labels: 2 + 19 + 1
    // here, then 21 + 1 and 8 + 13 + 1 for the other labels that depend on the game.
    add("  %-19s %.5f  (%.1f%% of all wins)\n", book ? "free-game return" : "bonus return",
        f.bonusRtp, 100 * f.bonusShare);
    add("spin return sd        %.4f\n", f.spinReturnSd);
    add("hit frequency         %.5f%s\n", f.hit.value, intervalText(f.hit, "%.5f").c_str());
    add("forced null results   %.5f\n", f.forcedNulls);
    add("budget null results   %.6f  (per draw)\n", f.budgetNulls);
    // The frequency is also shown inverted: 0.005 reads as 1 in 200.0. A run without a bonus shows
    // 0.0 there instead of dividing by zero.
    add("%-21s %.6f  (1 in %.1f spins)%s\n", book ? "free-game frequency" : "bonus frequency",
        f.bonusFrequency.value, f.bonusFrequency.value > 0 ? 1 / f.bonusFrequency.value : 0.0,
        intervalText(f.bonusFrequency, "%.6f").c_str());
    add("average %-13s %.2f total bets%s\n", book ? "free-game win" : "bonus win",
        f.bonusAverage.value, intervalText(f.bonusAverage, "%.2f").c_str());
    if (book) {
        add("free games per bonus  %.3f  (%lld played)\n", f.freeGamesPerBonus,
            static_cast<long long>(t.freeGames));
        add("retrigger rate        %.5f  per free game\n", f.retriggerRate);
    }
    add("largest win           %lld\n", static_cast<long long>(t.largestWin));
    add("final budget          %.2f%s\n", f.meanBudget,
        report.sessions.size() > 1 ? " (mean over sessions)" : "");
    add("spins per second      %.0f  (%.3f s)\n", f.perSecond, report.seconds);
    return text;
}

std::string formatCsv(const RunReport& report) {
    const Figures f = figures(report);
    const SessionStats& t = report.total;
    std::string text = "game,figure,value";
    // The header and row() both walk kConfidenceLevels, so a change to the levels widens every
    // line alike: three columns, then a low and a high per level.
    for (double level : kConfidenceLevels) {
        const int percent = static_cast<int>(std::lround(level * 100));
        text += ",low" + std::to_string(percent) + ",high" + std::to_string(percent);
    }
    text += "\n";
    char buffer[64];
    const auto number = [&](double value) {
        // Ten significant digits: 0.95 stays 0.95, while 12345678901 becomes 1.23456789e+10.
        std::snprintf(buffer, sizeof buffer, "%.10g", value);
        return std::string(buffer);
    };
    // A figure without intervals still gets its empty cells, so the columns line up: with three
    // levels, a bet of 5 in game 7 gives "7,bet,5,,,,,,". The value goes in unquoted and so must
    // hold no comma, quote or line break.
    const auto row = [&](const char* name, const std::string& value, const Estimate* e = nullptr) {
        text += std::to_string(report.game) + "," + name + "," + value;
        for (std::size_t i = 0; i < kConfidenceLevels.size(); ++i) {
            const bool known = e && e->intervals;
            text += "," + (known ? number((*e->intervals)[i].low) : std::string()) + "," +
                    (known ? number((*e->intervals)[i].high) : std::string());
        }
        text += "\n";
    };
    row("tool_version", report.toolVersion);
    row("table_fingerprint", report.tableFingerprint);
    row("lines", number(report.lines));
    row("bet", number(report.bet));
    row("budget", number(report.budget));
    row("sessions", number(static_cast<double>(report.sessions.size())));
    row("session_spins", number(static_cast<double>(report.sessionSpins)));
    row("threads", number(report.threads));
    row("spins", number(static_cast<double>(t.spins)));
    row("total_bet", number(t.totalBet));
    row("total_win", number(t.totalWin));
    row("rtp", number(f.rtp.value), &f.rtp);
    row("base_rtp", number(f.baseRtp));
    row("bonus_rtp", number(f.bonusRtp));
    row("spin_return_sd", number(f.spinReturnSd));
    row("hit_frequency", number(f.hit.value), &f.hit);
    row("forced_null_share", number(f.forcedNulls));
    row("budget_null_share", number(f.budgetNulls));
    row("bonus_frequency", number(f.bonusFrequency.value), &f.bonusFrequency);
    row("bonus_average_total_bets", number(f.bonusAverage.value), &f.bonusAverage);
    if (isBookGame(report.game)) {
        row("free_games_per_bonus", number(f.freeGamesPerBonus));
        row("retrigger_rate", number(f.retriggerRate));
    }
    row("largest_win", number(static_cast<double>(t.largestWin)));
    row("final_budget", number(f.meanBudget));
    row("spins_per_second", number(f.perSecond));
    return text;
}

ParsedReport parseReport(const std::string& text) {
    ParsedReport parsed;
    // The false turns parse exceptions off: malformed text comes back as a discarded value and
    // shares the error below with valid JSON that is no object.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        parsed.error = "not a JSON report";
        return parsed;
    }
    // at() throws on a missing key and get() on a wrong type; the one handler below turns both
    // into `error`. The report may be half filled by then, so callers must look at `error` before
    // using it.
    try {
        RunReport& r = parsed.report;
        r.toolVersion = j.at("tool_version").get<std::string>();
        r.tableFingerprint = j.at("table_fingerprint").get<std::string>();
        r.game = j.at("game").get<int>();
        r.threads = j.at("threads").get<int>();
        r.sessionSpins = j.at("session_spins").get<std::int64_t>();
        r.lines = j.at("lines").get<int>();
        r.bet = j.at("bet").get<int>();
        r.budget = j.at("budget").get<double>();
        r.seconds = j.at("seconds").get<double>();
        const nlohmann::json& sums = j.at("sums");
        eachSum(r.total, [&](const char* name, auto& value) {
            // decltype(value) is a reference here; stripping it lets get() convert to the sum's
            // own type.
            value = sums.at(name).get<std::remove_reference_t<decltype(value)>>();
        });
        for (const nlohmann::json& s : j.at("sessions")) {
            SessionRecord session;
            session.seed = s.at("seed").get<std::uint64_t>();
            session.stream = s.at("stream").get<std::int64_t>();
            session.spins = s.at("spins").get<std::int64_t>();
            session.finalBudget = s.at("final_budget").get<double>();
            session.totalBet = s.at("total_bet").get<double>();
            session.totalWin = s.at("total_win").get<double>();
            session.hits = s.at("hits").get<std::int64_t>();
            session.bonusSpins = s.at("bonus_spins").get<std::int64_t>();
            session.bonusReturn = s.at("bonus_return").get<double>();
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
    merged.toolVersion = first.toolVersion;
    merged.tableFingerprint = first.tableFingerprint;
    merged.sessionSpins = first.sessionSpins;
    // Starts from zero because the loop adds the threads of each report, the first included.
    merged.threads = 0;
    // Remembers which report brought each stream, for the error text. Shards 1/2 and 2/2 of one
    // seed with two sessions each hold streams 0, 2 and 1, 3 and merge; the same file twice
    // already fails at its first session.
    std::map<std::pair<std::uint64_t, std::int64_t>, std::string> streams;
    for (const auto& [name, report] : named) {
        if (report.toolVersion != first.toolVersion) {
            result.error = name + " comes from corvana-sim " + report.toolVersion + ", " +
                           named.front().first + " from " + first.toolVersion;
            return result;
        }
        // Tables are compared for the same game only. Another game falls through to the check
        // below, whose message fits it better.
        if (report.game == first.game && report.tableFingerprint != first.tableFingerprint) {
            result.error = name + " played game tables " + report.tableFingerprint + ", " +
                           named.front().first + " tables " + first.tableFingerprint;
            return result;
        }
        // The budget is compared exactly. That works for reports read back from JSON, since the
        // library writes doubles with enough digits to restore the same value.
        if (report.game != first.game || report.lines != first.lines || report.bet != first.bet ||
            report.budget != first.budget) {
            result.error =
                name + " plays another game, stake or starting budget than " + named.front().first;
            return result;
        }
        for (const SessionRecord& s : report.sessions) {
            // emplace() leaves an existing entry alone and returns it, so at->second is the
            // earlier report's name. On this return the merged report is incomplete and only
            // `error` counts.
            const auto [at, fresh] = streams.emplace(std::make_pair(s.seed, s.stream), name);
            if (!fresh) {
                result.error = name + " repeats stream " + std::to_string(s.stream) + " of seed " +
                               std::to_string(s.seed) + " from " + at->second;
                return result;
            }
            merged.sessions.push_back(s);
        }
        merged.total.add(report.total);
        // Times add up as if the runs had followed one another: two runs of 50 million spins in 10
        // s each merge to 5 million spins per second, not 10.
        merged.seconds += report.seconds;
        merged.threads += report.threads;
        // Zero marks reports cut into sessions of different lengths; nothing in the loop sets it
        // back.
        if (report.sessionSpins != first.sessionSpins) merged.sessionSpins = 0;
    }
    return result;
}

}  // namespace corvana::sim
