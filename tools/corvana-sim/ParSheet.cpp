#include "ParSheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "GameRows.h"
#include "ParBonusModels.h"
#include "ParModel.h"
#include "Simulation.h"
#include "games/book/BookMath.h"
#include "games/nineline/NineLineMath.h"

namespace corvana::sim {
namespace {

// What a game gives the par sheet: its symbols, reels, lines and line rule.
struct GameModel {
    int symbols = 0;
    std::vector<int> weights;
    Rows rows{};
    std::function<LineWin(const Line&)> lineWin;
    int bonusSymbol = -1;
    // The bonus symbol's pay anywhere by count, in total bets (book games).
    std::array<int, 5> scatterPays{};
    int percentageCorrection = 100;
};

// The chance that a result pays (a line or the scatter), computed exactly
// when every line's win is decided by reels 0 to 2 or by reels 2 to 4 alone,
// as it is in every game here: then reels 0-1 and 3-4 can be summed apart for
// each reel 2. Empty when the rule is not of that kind.
std::optional<double> hitRate(const GameModel& g, const ReelModel& m, int lines) {
    const int n = g.symbols;
    const auto at = [n](int a, int b, int c) { return (a * n + b) * n + c; };
    // left[a b c]: the line pays whatever reels 3 and 4 show; right[c d e]:
    // whatever reels 0 and 1 show.
    std::vector<char> left(static_cast<std::size_t>(n * n * n), 1);
    std::vector<char> right(left.size(), 1);
    std::vector<char> pays(static_cast<std::size_t>(n * n * n * n * n));
    std::size_t key = 0;
    Line t{};
    for (t[0] = 0; t[0] < n; ++t[0])
        for (t[1] = 0; t[1] < n; ++t[1])
            for (t[2] = 0; t[2] < n; ++t[2])
                for (t[3] = 0; t[3] < n; ++t[3])
                    for (t[4] = 0; t[4] < n; ++t[4], ++key) {
                        pays[key] = g.lineWin(t).win > 0;
                        if (!pays[key]) {
                            left[at(t[0], t[1], t[2])] = 0;
                            right[at(t[2], t[3], t[4])] = 0;
                        }
                    }
    key = 0;
    for (t[0] = 0; t[0] < n; ++t[0])
        for (t[1] = 0; t[1] < n; ++t[1])
            for (t[2] = 0; t[2] < n; ++t[2])
                for (t[3] = 0; t[3] < n; ++t[3])
                    for (t[4] = 0; t[4] < n; ++t[4], ++key)
                        if (static_cast<bool>(pays[key]) !=
                            (left[at(t[0], t[1], t[2])] || right[at(t[2], t[3], t[4])]))
                            return std::nullopt;
    // The reel-2 symbols that complete a paying line from reels 0-1 (or 3-4).
    std::vector<std::uint32_t> leftMask(static_cast<std::size_t>(n * n), 0);
    std::vector<std::uint32_t> rightMask(leftMask.size(), 0);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int x = 0; x < n; ++x) {
                if (left[at(a, b, x)]) leftMask[a * n + b] |= 1u << x;
                if (right[at(x, a, b)]) rightMask[a * n + b] |= 1u << x;
            }
    // The scatter pays from this many bonus symbols on (6: never).
    int threshold = 6;
    for (int k = 5; k >= 1; --k)
        if (g.scatterPays[k - 1] > 0) threshold = k;
    const auto hasBonus = [&](const std::array<int, 3>& c) {
        return c[0] == g.bonusSymbol || c[1] == g.bonusSymbol || c[2] == g.bonusSymbol;
    };
    // For a pair of reels: per reel-2 row the symbols that would pay, and the
    // bonus symbols the pair shows, with the pair's chance.
    const auto pairs = [&](int reelA, int reelB, const std::vector<std::uint32_t>& masks) {
        std::unordered_map<std::uint64_t, double> keys;
        for (std::size_t i = 0; i < m.columns.size(); ++i)
            for (std::size_t j = 0; j < m.columns.size(); ++j) {
                const auto& ca = m.columns[i];
                const auto& cb = m.columns[j];
                std::uint64_t rowMask[3] = {0, 0, 0};
                for (int l = 0; l < lines; ++l)
                    rowMask[g.rows[l][2]] |= masks[ca[g.rows[l][reelA]] * n + cb[g.rows[l][reelB]]];
                const std::uint64_t bonus = hasBonus(ca) + hasBonus(cb);
                keys[rowMask[0] | rowMask[1] << 13 | rowMask[2] << 26 | bonus << 39] +=
                    m.chance[i] * m.chance[j];
            }
        return keys;
    };
    const auto leftKeys = pairs(0, 1, leftMask);
    const auto rightKeys = pairs(3, 4, rightMask);
    // The chance that reel 2 misses every row's paying symbols, by bonus count.
    const auto missing = [&](const std::unordered_map<std::uint64_t, double>& keys,
                             const std::array<int, 3>& c2) {
        std::array<double, 3> byCount{};
        const std::uint64_t shown =
            (1ull << c2[0]) | (1ull << (13 + c2[1])) | (1ull << (26 + c2[2]));
        for (const auto& [k, p] : keys)
            if ((k & shown & ((1ull << 39) - 1)) == 0) byCount[k >> 39] += p;
        return byCount;
    };
    double none = 0;
    for (std::size_t i = 0; i < m.columns.size(); ++i) {
        const auto& c2 = m.columns[i];
        const auto a = missing(leftKeys, c2);
        const auto b = missing(rightKeys, c2);
        const int middle = hasBonus(c2);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                if (x + middle + y < threshold) none += m.chance[i] * a[x] * b[y];
    }
    return 1 - none;
}

// The line entries by paying symbol and run length, and their sum.
void lineEntries(const GameModel& g, const ReelModel& m, ParSheet& par) {
    std::map<std::pair<int, int>, ParLineEntry> entries;
    eachLine(m, g.symbols, [&](const Line& t, double p) {
        const LineWin w = g.lineWin(t);
        if (w.win <= 0) return;
        ParLineEntry& e = entries[{w.symbol, w.length}];
        e.symbol = w.symbol;
        e.length = w.length;
        e.probability += p;
        e.rtp += p * w.win;
    });
    for (const auto& [key, e] : entries) {
        par.lineEntries.push_back(e);
        par.lineReturn += e.rtp;
    }
}

GameModel nineLineModel(const NineLineMath& math) {
    GameModel g;
    g.symbols = NineLineMath::symbolCount;
    g.weights.assign(math.tables().weights.begin(), math.tables().weights.end());
    g.rows = NineLineMath::payLines.rows();
    g.lineWin = [&math](const Line& t) { return math.getLineWin(t); };
    g.bonusSymbol = NineLineMath::bonusSlotIndex;
    g.percentageCorrection = math.percentageCorrection();
    return g;
}

GameModel bookModel(const BookMath& math) {
    GameModel g;
    g.symbols = math.symbolCount();
    g.weights = bookWeights(math, 0);
    g.rows = BookMath::payLines.rows();
    g.lineWin = [&math](const Line& t) { return math.getLineWin(t); };
    g.bonusSymbol = math.bonusSlotIndex();
    g.scatterPays = math.tables().payTable[math.bonusSlotIndex()];
    g.percentageCorrection = math.tables().percentageCorrection;
    return g;
}

// The bonus model of each kind of bonus.
ParBonusModel bonusModelOf(BonusModel model) {
    switch (model) {
        case BonusModel::Ropes:
            return ropeBonus;
        case BonusModel::BonusSpins:
            return bonusSpins;
        case BonusModel::Jumps:
            return jumpBonus;
        case BonusModel::ExpandingFreeGames:
            return expandingFreeGames;
        case BonusModel::MultipliedFreeGames:
            return multipliedFreeGames;
    }
    return nullptr;
}

}  // namespace

std::optional<ParSheet> computePar(int game, int lines, int bet) {
    const GameEntry* row = gameRow(game);
    if (!row) return std::nullopt;
    const GameMaths& maths = *row->maths;
    ParSheet par;
    par.game = game;
    par.lines = lines;
    par.bet = bet;
    par.book = maths.book != nullptr;
    const GameModel g = maths.book ? bookModel(*maths.book) : nineLineModel(*maths.nineLine);
    const ReelModel m = reelModel(g.weights);
    lineEntries(g, m, par);
    if (g.bonusSymbol >= 0) par.scatterReturn = countedPay(m, g.bonusSymbol, g.scatterPays);
    par.baseReturn = par.lineReturn + par.scatterReturn;
    par.hitRate = hitRate(g, m, lines);
    const auto counts = reelCounts(m.presence[g.bonusSymbol]);
    par.triggerProbability = counts[3] + counts[4] + counts[5];
    const ParBonusModel bonus = bonusModelOf(maths.bonus);
    if (!bonus) return std::nullopt;
    bonus(ParBonusInput{maths, m, counts, lines, bet}, par);
    par.bonusReturn = par.triggerProbability * par.bonusAverage;
    par.returnBeforeNulls = par.baseReturn + par.bonusReturn;
    par.forcedNullShare = 1 - kPercentage / g.percentageCorrection;
    par.totalReturn = par.returnBeforeNulls * (1 - par.forcedNullShare);
    return par;
}

std::string formatParJson(const ParSheet& par) {
    nlohmann::ordered_json j;
    j["game"] = par.game;
    j["lines"] = par.lines;
    j["bet"] = par.bet;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const ParLineEntry& e : par.lineEntries)
        entries.push_back({{"symbol", e.symbol},
                           {"length", e.length},
                           {"probability", e.probability},
                           {"rtp", e.rtp}});
    j["line_returns"] = entries;
    j["line_return"] = par.lineReturn;
    j["scatter_return"] = par.scatterReturn;
    j["base_return"] = par.baseReturn;
    if (par.hitRate)
        j["hit_rate"] = *par.hitRate;
    else
        j["hit_rate"] = nullptr;
    j["bonus_probability"] = par.triggerProbability;
    j["bonus_average_total_bets"] = par.bonusAverage;
    j["bonus_return"] = par.bonusReturn;
    if (par.book) {
        j["free_games_per_bonus"] = par.freeGamesPerBonus;
        j["retrigger_probability"] = par.retriggerProbability;
    }
    j["return_before_null_share"] = par.returnBeforeNulls;
    j["forced_null_share"] = par.forcedNullShare;
    j["rtp"] = par.totalReturn;
    return j.dump();
}

std::string formatParCsv(const ParSheet& par) {
    std::string text = "game,figure,value,kind\n";
    char buffer[160];
    const auto row = [&](const std::string& name, double value) {
        std::snprintf(buffer, sizeof buffer, "%d,%s,%.12g,exact\n", par.game, name.c_str(), value);
        text += buffer;
    };
    row("lines", par.lines);
    row("bet", par.bet);
    for (const ParLineEntry& e : par.lineEntries) {
        const std::string key =
            "line_symbol" + std::to_string(e.symbol) + "_length" + std::to_string(e.length);
        row(key + "_probability", e.probability);
        row(key + "_rtp", e.rtp);
    }
    row("line_return", par.lineReturn);
    row("scatter_return", par.scatterReturn);
    row("base_return", par.baseReturn);
    if (par.hitRate) row("hit_rate", *par.hitRate);
    row("bonus_probability", par.triggerProbability);
    row("bonus_average_total_bets", par.bonusAverage);
    row("bonus_return", par.bonusReturn);
    if (par.book) {
        row("free_games_per_bonus", par.freeGamesPerBonus);
        row("retrigger_probability", par.retriggerProbability);
    }
    row("return_before_null_share", par.returnBeforeNulls);
    row("forced_null_share", par.forcedNullShare);
    row("rtp", par.totalReturn);
    return text;
}

std::string formatParText(const ParSheet& par) {
    const bool book = par.book;
    std::string text;
    char buffer[512];
    auto add = [&](const char* format, auto... values) {
        const int n = std::snprintf(buffer, sizeof buffer, format, values...);
        text.append(buffer, static_cast<std::size_t>(std::max(0, n)));
    };
    add("par sheet of game %d, %d lines, bet %d per line (a budget that never binds)\n", par.game,
        par.lines, par.bet);
    add("line wins by symbol and run length (return per total bet)\n");
    add("  symbol  length  chance per line   return\n");
    for (const ParLineEntry& e : par.lineEntries)
        add("  %6d  %6d  %15.8f  %.6f\n", e.symbol, e.length, e.probability, e.rtp);
    add("line return           %.6f\n", par.lineReturn);
    if (book) add("scatter return        %.6f\n", par.scatterReturn);
    add("base return           %.6f\n", par.baseReturn);
    if (par.hitRate)
        add("hit rate              %.6f  (a drawn result pays)\n", *par.hitRate);
    else
        add("hit rate              not computed exactly for this rule\n");
    add("%-21s %.7f  (1 in %.1f spins)\n", book ? "free-game chance" : "bonus chance",
        par.triggerProbability, 1 / par.triggerProbability);
    add("average %-13s %.4f total bets\n", book ? "free-game win" : "bonus win", par.bonusAverage);
    if (book) {
        add("free games per bonus  %.4f\n", par.freeGamesPerBonus);
        add("retrigger chance      %.7f  per free game of the first award\n",
            par.retriggerProbability);
    }
    add("%-21s %.6f\n", book ? "free-game return" : "bonus return", par.bonusReturn);
    add("return of a drawn spin %.6f\n", par.returnBeforeNulls);
    add("forced null share     %.6f\n", par.forcedNullShare);
    add("return to player      %.6f\n", par.totalReturn);
    return text;
}

}  // namespace corvana::sim
