#include "ParSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <span>
#include <unordered_map>

#include "Simulation.h"
#include "account/Common.h"
#include "games/book/BookMath.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/NineLineMath.h"

namespace corvana::sim {
namespace {

constexpr int kReels = 5;
using Line = std::array<int, 5>;
using Rows = std::array<std::array<int, 5>, 9>;

// The chance of every reel (top, middle, bottom) a pool with these weights
// gives: three different symbols drawn one after the other from the pool
// (a symbol drawn before is drawn again), then an order drawn uniformly.
struct ReelModel {
    std::vector<std::array<int, 3>> columns;
    std::vector<double> chance;
    // The chance that a symbol shows on the reel; a symbol shows at most once.
    std::vector<double> presence;
    // The chance of a symbol in one position of the reel.
    double cell(int s) const { return presence[s] / 3; }
};

ReelModel reelModel(const std::vector<int>& weights) {
    const int n = static_cast<int>(weights.size());
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    auto drawn = [&](int x, int y, int z) {
        const double wx = weights[x], wy = weights[y], wz = weights[z];
        return wx / total * wy / (total - wx) * wz / (total - wx - wy);
    };
    ReelModel m;
    m.presence.assign(static_cast<std::size_t>(n), 0.0);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int c = 0; c < n; ++c) {
                if (a == b || a == c || b == c) continue;
                if (weights[a] == 0 || weights[b] == 0 || weights[c] == 0) continue;
                // The three symbols in any draw order, each order put on the reel
                // in this order with chance 1/6.
                const double p = (drawn(a, b, c) + drawn(a, c, b) + drawn(b, a, c) +
                                  drawn(b, c, a) + drawn(c, a, b) + drawn(c, b, a)) /
                                 6;
                m.columns.push_back({a, b, c});
                m.chance.push_back(p);
                m.presence[a] += p;
                m.presence[b] += p;
                m.presence[c] += p;
            }
    return m;
}

// The chance of 0 to 5 reels showing a symbol that each reel shows with chance q.
std::array<double, 6> reelCounts(double q) {
    std::array<double, 6> p{};
    for (int k = 0; k <= kReels; ++k) {
        double binomial = 1;
        for (int i = 0; i < k; ++i) binomial = binomial * (kReels - i) / (i + 1);
        p[k] = binomial * std::pow(q, k) * std::pow(1 - q, kReels - k);
    }
    return p;
}

// The expected pay of a symbol that pays pays[k - 1] when it shows on k reels.
double countedPay(const ReelModel& m, int symbol, const std::array<int, 5>& pays) {
    const auto counts = reelCounts(m.presence[symbol]);
    double sum = 0;
    for (int k = 1; k <= kReels; ++k) sum += counts[k] * pays[k - 1];
    return sum;
}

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

// Calls f(line, chance) for every line of symbols with a chance above 0.
template <class F>
void eachLine(const ReelModel& m, int symbols, F&& f) {
    Line t{};
    for (t[0] = 0; t[0] < symbols; ++t[0])
        for (t[1] = 0; t[1] < symbols; ++t[1])
            for (t[2] = 0; t[2] < symbols; ++t[2])
                for (t[3] = 0; t[3] < symbols; ++t[3])
                    for (t[4] = 0; t[4] < symbols; ++t[4]) {
                        const double p = m.cell(t[0]) * m.cell(t[1]) * m.cell(t[2]) * m.cell(t[3]) *
                                         m.cell(t[4]);
                        if (p > 0) f(t, p);
                    }
}

// The expected win of one line in bets per line: the five positions of a
// line lie on five reels, which are drawn independently.
double lineReturn(const ReelModel& m, int symbols, const std::function<int(const Line&)>& win) {
    double sum = 0;
    eachLine(m, symbols, [&](const Line& t, double p) { sum += p * win(t); });
    return sum;
}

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

// The usable weights of a book game's pool with `freeGames` awarded.
std::vector<int> bookWeights(const BookMath& math, int freeGames) {
    std::vector<int> w(math.distributionArray().begin(),
                       math.distributionArray().begin() + math.symbolCount());
    w[math.bonusSlotIndex()] -=
        static_cast<int>(math.slotsDistribution().size()) - math.usablePoolSize(freeGames);
    return w;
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

// The win of a drawn multiplier of the nine-line bonus rounds: a loss with
// `losePercentage` %, otherwise an entry of the pool.
double multiplierWin(int losePercentage, std::span<const int> pool) {
    const double mean = std::accumulate(pool.begin(), pool.end(), 0.0) / pool.size();
    return (1 - losePercentage / 100.0) * mean;
}

using BM = NineLineBonusMath;

// Game 52: ropes chosen one after the other; a lost rope ends the bonus, but
// with the hat (a total bet of 30 or more) the first loss only costs the hat.
// Five ropes chosen lead to the extra frame.
double ropeBonus(int totalBet) {
    const bool hat = BM::hatTest(totalBet, 1);
    const double lose =
        (hat ? BM::bonusRopeWithHatLosePercentage : BM::bonusRopeWithoutHatLosePercentage) / 100.0;
    const double rope = multiplierWin(
        hat ? BM::bonusRopeWithHatLosePercentage : BM::bonusRopeWithoutHatLosePercentage,
        BM::bonusRopeMultiDistribution());
    const int lossesAllowed = hat ? 1 : 0;
    // chance[k]: k losses so far with the bonus still running.
    std::vector<double> chance(static_cast<std::size_t>(lossesAllowed + 1), 0.0);
    chance[0] = 1;
    double total = 0;
    for (int r = 0; r < BM::ropeCount; ++r) {
        double running = 0;
        for (double c : chance) running += c;
        total += running * rope;
        std::vector<double> next(chance.size(), 0.0);
        for (std::size_t k = 0; k < chance.size(); ++k) {
            next[k] += chance[k] * (1 - lose);
            if (k + 1 < chance.size()) next[k + 1] += chance[k] * lose;
        }
        chance = next;
    }
    double extra = 0;
    for (double c : chance) extra += c;
    return total + extra * multiplierWin(BM::extraBonusLosePercentage, BM::extraBonusMultiArray);
}

// Game 58: four jumps, a lost one ends the bonus; after the fourth landing the side bonus.
double jumpBonus() {
    const double land = 1 - BM::bonusLosePercentage / 100.0;
    const double jump = multiplierWin(BM::bonusLosePercentage, BM::bonusFrogMultiDistribution());
    double total = 0, running = 1;
    for (int k = 0; k < BM::jumpCount; ++k) {
        total += running * jump;
        running *= land;
    }
    return total + running * multiplierWin(BM::extraBonusLosePercentage, BM::extraBonusMultiArray);
}

// Game 55: the light stops on a field of the ring chosen uniformly (its start
// does not matter), an exit uses up a bonus game; otherwise each bonus reel
// that stops on the light's symbol pays its multiplier. Three, four or five
// bonus symbols give one, two or three games.
double bonusSpins(const std::array<double, 6>& counts) {
    const double ring = BM::ringSize;
    std::map<int, int> fields;
    for (int f : BM::bonusSlotDistribution) ++fields[f];
    double perSpin = 0;
    for (const auto& [symbol, count] : fields) {
        if (symbol == BM::exitField) continue;
        perSpin += count / ring * BM::bonusReelCount * (count / ring) * BM::bonusMulti[symbol];
    }
    const double spinsPerGame = ring / fields[BM::exitField];
    const double triggered = counts[3] + counts[4] + counts[5];
    const double games = (counts[3] * 1 + counts[4] * 2 + counts[5] * 3) / triggered;
    return games * spinsPerGame * perSpin;
}

// The expected free-game win per trigger of game 48: every free game is
// drawn like a base spin from the same pool (no null share), with the
// expanding symbol chosen uniformly from 0 to 8 at the award; each free game
// awards 10 more with the trigger chance.
void vesperinFreeGames(const BookMath& math, const ReelModel& m, double lineAndScatter,
                       double retrigger, ParSheet& par) {
    const int award = math.tables().freeGames;
    par.retriggerProbability = retrigger;
    par.freeGamesPerBonus = award / (1 - award * retrigger);
    double expansion = 0;
    const int expanding = math.bonusSlotIndex();  // symbols 0 .. book - 1
    for (int e = 0; e < expanding; ++e)
        expansion += countedPay(m, e, math.tables().payTable[e]) / expanding;
    par.bonusAverage = par.freeGamesPerBonus * (lineAndScatter + expansion);
}

// Game 32: every free game pays three times its draw from the pool cut for
// the free games awarded so far; each retrigger adds 15 and cuts the pool's
// bonus symbol further, down to one entry. value(F, r): the expected win of
// the r free games still to play with F awarded.
void tirvaneFreeGames(const BookMath& math, ParSheet& par) {
    const int award = math.tables().freeGames;
    const int multiplier = math.tables().bonusMulti;
    const int bonus = math.bonusSlotIndex();
    // The award count from which the cut no longer changes.
    int deepest = award;
    while (math.usablePoolSize(deepest) != math.usablePoolSize(deepest + award)) deepest += award;
    struct Stage {
        double win = 0;        // expected win of one free game, total bets
        double retrigger = 0;  // chance it awards more
    };
    std::map<int, Stage> stages;
    for (int f = award; f <= deepest; f += award) {
        const ReelModel m = reelModel(bookWeights(math, f));
        const double lines = lineReturn(m, math.symbolCount(), [&](const Line& t) {
            return math.lineWin(t[0], t[1], t[2], t[3], t[4]);
        });
        const auto counts = reelCounts(m.presence[bonus]);
        stages[f] = {multiplier * (lines + countedPay(m, bonus, math.tables().payTable[bonus])),
                     counts[3] + counts[4] + counts[5]};
    }
    const Stage last = stages[deepest];
    // Past the deepest cut each free game spawns award x retrigger more on average.
    const double tail = 1 / (1 - award * last.retrigger);
    // value[f][r] and games[f][r] for the awards below the deepest, r up to f.
    std::map<int, std::vector<double>> value, games;
    auto lookup = [&](std::map<int, std::vector<double>>& table, int f, int r, double perGame) {
        if (f >= deepest) return r * tail * perGame;
        return table[f][static_cast<std::size_t>(r)];
    };
    for (int f = deepest - award; f >= award; f -= award) {
        const Stage s = stages[f];
        auto& v = value[f];
        auto& c = games[f];
        v.assign(static_cast<std::size_t>(f + 1), 0.0);
        c.assign(static_cast<std::size_t>(f + 1), 0.0);
        for (int r = 1; r <= f; ++r) {
            v[r] = s.win + s.retrigger * lookup(value, f + award, r - 1 + award, last.win) +
                   (1 - s.retrigger) * v[r - 1];
            c[r] = 1 + s.retrigger * lookup(games, f + award, r - 1 + award, 1) +
                   (1 - s.retrigger) * c[r - 1];
        }
    }
    par.bonusAverage = lookup(value, award, award, last.win);
    par.freeGamesPerBonus = lookup(games, award, award, 1);
    par.retriggerProbability = stages[award].retrigger;
}

}  // namespace

std::optional<ParSheet> computePar(int game, int lines, int bet) {
    ParSheet par;
    par.game = game;
    par.lines = lines;
    par.bet = bet;
    GameModel g;
    const NineLineMath* nineLine = NineLineMath::forGame(game);
    const BookMath* book = BookMath::forGame(game);
    if (nineLine) {
        g = nineLineModel(*nineLine);
    } else if (book) {
        g = bookModel(*book);
    } else {
        return std::nullopt;
    }
    const ReelModel m = reelModel(g.weights);
    lineEntries(g, m, par);
    if (g.bonusSymbol >= 0) par.scatterReturn = countedPay(m, g.bonusSymbol, g.scatterPays);
    par.baseReturn = par.lineReturn + par.scatterReturn;
    par.hitRate = hitRate(g, m, lines);
    const auto counts = reelCounts(m.presence[g.bonusSymbol]);
    par.triggerProbability = counts[3] + counts[4] + counts[5];
    switch (game) {
        case 52:
            par.bonusAverage = ropeBonus(lines * bet);
            break;
        case 55:
            par.bonusAverage = bonusSpins(counts);
            break;
        case 58:
            par.bonusAverage = jumpBonus();
            break;
        case 48:
            vesperinFreeGames(*book, m, par.baseReturn, par.triggerProbability, par);
            break;
        default:
            tirvaneFreeGames(*book, par);
            break;
    }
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
    if (BookMath::forGame(par.game)) {
        j["free_games_per_bonus"] = par.freeGamesPerBonus;
        j["retrigger_probability"] = par.retriggerProbability;
    }
    j["return_before_null_share"] = par.returnBeforeNulls;
    j["forced_null_share"] = par.forcedNullShare;
    j["rtp"] = par.totalReturn;
    return j.dump();
}

std::string formatParText(const ParSheet& par) {
    const bool book = BookMath::forGame(par.game) != nullptr;
    std::string text;
    char buffer[512];
    auto add = [&](const char* format, auto... values) {
// The formats are this function's own literals, passed through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
        const int n = std::snprintf(buffer, sizeof buffer, format, values...);
#pragma GCC diagnostic pop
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
