/*
 * Works out the return of a slot game from its symbol weights and pay table, adds measured figures
 * from a simulated run on request, and renders the result as CSV, JSON or text. computePar turns
 * either kind of engine into one GameModel, derives the reel columns and their chances from its
 * weights, and fills a ParSheet in a fixed order: base returns and trigger chance, then the bonus
 * model that reads them, then the totals. simulatePar runs afterwards on that sheet and sets its
 * simulation only when the run reports no violation. The formatters read the sheet without
 * changing it; CSV and JSON share the figure list of parFigures, and the simulated sections depend
 * on simulation being set.
 */
#include "ParSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "GameRows.h"
#include "ParBonusModels.h"
#include "ParModel.h"
#include "Report.h"
#include "Simulation.h"
#include "games/book/BookMath.h"
#include "games/nineline/NineLineMath.h"

namespace corvana::sim {
namespace {

// What a game gives the par sheet: its symbols, reels, lines and line rule.
struct GameModel {
    // Symbols are numbered from 0 to symbols - 1. hitRate gives each reel-2 row 13 bits of a
    // packed key, so this must not exceed 13.
    int symbols = 0;
    // One weight per symbol number. The columns built from them index tables sized by symbols, so
    // the two lengths must agree.
    std::vector<int> weights;
    // rows[l][r] is the position, 0 (top) to 2 (bottom), that line l crosses on reel r.
    Rows rows{};
    // The win is in bets per line. The builders below store a lambda that holds the engine by
    // reference, so the model must not outlive that engine.
    std::function<LineWin(const Line&)> lineWin;
    int bonusSymbol = -1;
    // The bonus symbol's pay anywhere by count, in total bets (book games).
    std::array<int, 5> scatterPays{};
    // The divisor of the forced null share in computePar; both builders replace this default with
    // the game's own value.
    int percentageCorrection = 100;
};

// The chance that a result pays (a line or the scatter), computed exactly
// when every line's win is decided by reels 0 to 2 or by reels 2 to 4 alone,
// as it is in every game here: then reels 0-1 and 3-4 can be summed apart for
// each reel 2. Empty when the rule is not of that kind.
std::optional<double> hitRate(const GameModel& g, const ReelModel& m, int lines) {
    // How it works: tabulate which symbol triples pay on their own, check that they explain every
    // paying line, then sum the chance that nothing pays over reel 2 with the left and right pairs
    // taken separately. The result is one minus that sum.
    const int n = g.symbols;
    // The place of three symbols in a flat table, read as a base-n number: with n = 13, at(1, 2,
    // 3) = (1 * 13 + 2) * 13 + 3 = 198.
    const auto at = [n](int a, int b, int c) { return (a * n + b) * n + c; };
    // left[a b c]: the line pays whatever reels 3 and 4 show; right[c d e]:
    // whatever reels 0 and 1 show.
    std::vector<char> left(static_cast<std::size_t>(n * n * n), 1);
    // Both tables start at 1 and a single losing line clears its entry, so a 1 that survives means
    // that all n * n completions pay.
    std::vector<char> right(left.size(), 1);
    // One entry for each of the n^5 lines (371293 for 13 symbols), so that the check below can
    // reuse the results without asking the line rule again.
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
    // The second pass must run the loops in the same order as the first, because key is only a
    // running count. A line that pays though neither of its triples pays by itself breaks the
    // split, and the exact method is given up.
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
                // Reel 2 is the last symbol of a left triple but the first of a right one, hence
                // the different argument order. If 4-4-4 pays from the left, leftMask[4 * n + 4]
                // gets bit 4; if a pair already pays alone, its mask gets a bit for each symbol.
                if (left[at(a, b, x)]) leftMask[a * n + b] |= 1u << x;
                if (right[at(x, a, b)]) rightMask[a * n + b] |= 1u << x;
            }
    // The scatter pays from this many bonus symbols on (6: never).
    int threshold = 6;
    // Counting down leaves the lowest paying count: pays of {0, 0, 2, 20, 200} give 3. Counts
    // above the threshold are taken to pay as well. With no scatter pays it stays 6, which five
    // reels cannot reach.
    for (int k = 5; k >= 1; --k)
        if (g.scatterPays[k - 1] > 0) threshold = k;
    // A symbol shows at most once in a column, so a reel adds 0 or 1 to the bonus count.
    const auto hasBonus = [&](const std::array<int, 3>& c) {
        return c[0] == g.bonusSymbol || c[1] == g.bonusSymbol || c[2] == g.bonusSymbol;
    };
    // For a pair of reels: per reel-2 row the symbols that would pay, and the
    // bonus symbols the pair shows, with the pair's chance.
    const auto pairs = [&](int reelA, int reelB, const std::vector<std::uint32_t>& masks) {
        // Many column pairs lead to the same key, and their chances are added up. This keeps the
        // later loop over reel 2 short: 13 symbols can give 1716 columns and so about 2.9 million
        // pairs.
        std::unordered_map<std::uint64_t, double> keys;
        for (std::size_t i = 0; i < m.columns.size(); ++i)
            for (std::size_t j = 0; j < m.columns.size(); ++j) {
                const auto& ca = m.columns[i];
                const auto& cb = m.columns[j];
                std::uint64_t rowMask[3] = {0, 0, 0};
                // Lines that cross reel 2 in the same row share one mask, since any of them paying
                // is enough. Only the first `lines` rows are played, and the table has nine, so
                // `lines` must not exceed 9.
                for (int l = 0; l < lines; ++l)
                    rowMask[g.rows[l][2]] |= masks[ca[g.rows[l][reelA]] * n + cb[g.rows[l][reelB]]];
                const std::uint64_t bonus = hasBonus(ca) + hasBonus(cb);
                // The key holds three 13-bit row masks and, from bit 39 up, the pair's bonus count
                // of 0 to 2. Paying symbol 4 in row 2 is bit 26 + 4 = 30. The two reels are
                // independent, so their chances multiply.
                keys[rowMask[0] | rowMask[1] << 13 | rowMask[2] << 26 | bonus << 39] +=
                    m.chance[i] * m.chance[j];
            }
        return keys;
    };
    // The left pair is passed as reels 0, 1 and the right pair as 3, 4, the order in which the
    // masks were indexed.
    const auto leftKeys = pairs(0, 1, leftMask);
    const auto rightKeys = pairs(3, 4, rightMask);
    // The chance that reel 2 misses every row's paying symbols, by bonus count.
    const auto missing = [&](const std::unordered_map<std::uint64_t, double>& keys,
                             const std::array<int, 3>& c2) {
        std::array<double, 3> byCount{};
        // The column's symbols in the key's layout: {4, 7, 2} sets bits 4, 13 + 7 = 20 and 26 + 2
        // = 28. A bit shared with a key means that a line through that row pays.
        const std::uint64_t shown =
            (1ull << c2[0]) | (1ull << (13 + c2[1])) | (1ull << (26 + c2[2]));
        // The mask cuts the bonus count off before the comparison; the count then picks the entry
        // to add to.
        for (const auto& [k, p] : keys)
            if ((k & shown & ((1ull << 39) - 1)) == 0) byCount[k >> 39] += p;
        return byCount;
    };
    // Once reel 2 is fixed, the left and right pairs are independent, so their chances of missing
    // multiply. A result pays nothing only if both sides miss and the bonus symbols of all five
    // reels stay below the threshold.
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
    // An ordered map, so the entries come out sorted by symbol and then by run length.
    std::map<std::pair<int, int>, ParLineEntry> entries;
    // Each position of a reel has the same symbol chances, so one line stands for all of them: its
    // expected win in bets per line equals the return of all played lines per total bet, whatever
    // their number or shape.
    eachLine(m, g.symbols, [&](const Line& t, double p) {
        const LineWin w = g.lineWin(t);
        if (w.win <= 0) return;
        ParLineEntry& e = entries[{w.symbol, w.length}];
        e.symbol = w.symbol;
        e.length = w.length;
        e.probability += p;
        e.rtp += p * w.win;
    });
    // The sum is added to par.lineReturn, so this must run once on a sheet whose line figures are
    // still empty.
    for (const auto& [key, e] : entries) {
        par.lineEntries.push_back(e);
        par.lineReturn += e.rtp;
    }
}

// Leaves scatterPays at zero, which makes the scatter return 0 and keeps the scatter out of the
// hit rate.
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

// Uses the pool as it stands with no free games awarded, since these weights describe the base
// game.
GameModel bookModel(const BookMath& math) {
    GameModel g;
    g.symbols = math.symbolCount();
    g.weights = bookWeights(math, 0);
    g.rows = BookMath::payLines.rows();
    g.lineWin = [&math](const Line& t) { return math.getLineWin(t); };
    g.bonusSymbol = math.bonusSlotIndex();
    // The bonus symbol's own pay table row serves as its pay by count anywhere on the reels.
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
    // Reached only for a value outside the cases above; computePar then returns no sheet.
    return nullptr;
}

}  // namespace

std::optional<ParSheet> computePar(int game, int lines, int bet) {
    const GameEntry* row = gameRow(game);
    // An unknown game number ends here, before anything is computed.
    if (!row) return std::nullopt;
    const GameMaths& maths = *row->maths;
    ParSheet par;
    par.game = game;
    par.lines = lines;
    par.bet = bet;
    par.book = maths.book() != nullptr;
    // A game without a book engine must have a nine-line one, because the other branch
    // dereferences it.
    const GameModel g = maths.book() ? bookModel(*maths.book()) : nineLineModel(*maths.nineLine());
    const ReelModel m = reelModel(g.weights);
    lineEntries(g, m, par);
    // Scatter pays are in total bets, so this adds to the line return without scaling by lines or
    // bet.
    if (g.bonusSymbol >= 0) par.scatterReturn = countedPay(m, g.bonusSymbol, g.scatterPays);
    par.baseReturn = par.lineReturn + par.scatterReturn;
    par.hitRate = hitRate(g, m, lines);
    const auto counts = reelCounts(m.presence[g.bonusSymbol]);
    // If each reel shows the bonus symbol with chance 0.1, this is 0.0081 + 0.00045 + 0.00001 =
    // 0.00856.
    par.triggerProbability = counts[3] + counts[4] + counts[5];
    const ParBonusModel bonus = bonusModelOf(maths.bonus);
    if (!bonus) return std::nullopt;
    // The model reads baseReturn and triggerProbability from the sheet, so both must be set before
    // this call; it fills in bonusAverage, which the next line needs.
    bonus(ParBonusInput{maths, m, counts, lines, bet}, par);
    par.bonusReturn = par.triggerProbability * par.bonusAverage;
    par.returnBeforeNulls = par.baseReturn + par.bonusReturn;
    // The share of spins turned into losing results. With kPercentage at 90 and a correction of
    // 100 it is 0.1, and a return of 1.0 before nulls becomes 0.9.
    par.forcedNullShare = 1 - kPercentage / g.percentageCorrection;
    par.totalReturn = par.returnBeforeNulls * (1 - par.forcedNullShare);
    par.bonusPerSpin = par.triggerProbability * (1 - par.forcedNullShare);
    par.weights = g.weights;
    if (maths.book()) {
        const auto& pays = maths.book()->tables().payTable;
        // Cut to the game's symbol count, because the formatters use a pay table row's index to
        // look up its weight as well.
        par.payTable.assign(pays.begin(), pays.begin() + g.symbols);
    } else {
        const auto& pays = maths.nineLine()->tables().payTable;
        par.payTable.assign(pays.begin(), pays.end());
    }
    return par;
}

bool simulatePar(ParSheet& par, std::int64_t spins, int threads, std::uint64_t seed,
                 std::string& problem) {
    RunOptions options;
    options.game = par.game;
    options.lines = par.lines;
    options.bet = par.bet;
    options.spins = spins;
    options.threads = threads;
    options.seed = seed;
    options.budget = 1e13;  // never binds
    options.winDistribution = true;
    const RunReport report = run(options);
    // On a violation the sheet is left as it was, including any earlier simulation.
    if (!report.total.violation.empty()) {
        problem = report.total.violation;
        return false;
    }
    const Figures f = figures(report);
    const SessionStats& t = report.total;
    const double n = static_cast<double>(t.spins);
    // The total bet of one round, by which the largest win is divided to match the sheet's other
    // figures. The cast makes the multiplication run in double.
    const double stake = static_cast<double>(par.lines) * par.bet;
    ParSimulation s;
    s.spins = t.spins;
    s.seed = seed;
    s.rtp = f.rtp;
    s.hitPerSpin = f.hit;
    s.spinSd = f.spinReturnSd;
    s.maxWin = static_cast<double>(t.largestWin) / stake;
    s.maxWinProbability = n > 0 ? static_cast<double>(t.largestWinSpins) / n : 0;
    // Bucket 0 holds wins of exactly 0 and bucket 1 those above 0 up to the first top. From there
    // bucket b spans kWinBucketTops[b - 2] to kWinBucketTops[b - 1], and the last one has no upper
    // end. The table of tops therefore needs kWinBuckets - 2 entries.
    for (int b = 0; b < kWinBuckets; ++b) {
        ParWinBucket bucket;
        bucket.above = b < 2 ? 0 : kWinBucketTops[b - 2];
        bucket.upTo = b == 0                ? 0
                      : b < kWinBuckets - 1 ? kWinBucketTops[b - 1]
                                            : std::numeric_limits<double>::infinity();
        bucket.probability = n > 0 ? static_cast<double>(t.bucketSpins[b]) / n : 0;
        // The share is 0 when the run won nothing, which avoids dividing by zero.
        bucket.returnShare = t.totalWin > 0 ? t.bucketWin[b] / t.totalWin : 0;
        s.buckets.push_back(bucket);
    }
    par.simulation = s;
    return true;
}

namespace {

// One figure of the sheet: its key, its value and whether the tables give it
// exactly or play measured it.
struct ParFigure {
    std::string key;
    double value = 0;
    // Decides the "exact" or "simulated" mark in CSV and which of the two key lists names the
    // figure in JSON.
    bool exact = true;
};

// The two-sided normal quantiles of kConfidenceLevels.
constexpr std::array<double, 3> kNormalQuantiles{1.6448536269514722, 1.959963984540054,
                                                 2.5758293035489004};
// The session lengths a player's return range is given for.
constexpr std::array<double, 5> kRangeSpins{1e3, 1e4, 1e5, 1e6, 1e7};

// Rounds instead of truncating, since a product such as 0.29 * 100 lies just below 29 in binary
// floating point and would become 28.
int percentOf(double level) {
    return static_cast<int>(std::lround(level * 100));
}

// The hit frequency per spin as the player sees it: exact for the book games, whose
// trigger spin always pays, so that a round pays exactly when its drawn result does.
std::optional<double> exactHitPerSpin(const ParSheet& par) {
    // Other games get no value here, so their hit frequency can only come from a simulation.
    if (!par.book || !par.hitRate) return std::nullopt;
    return *par.hitRate * (1 - par.forcedNullShare);
}

// The order of the list is the order of the output, and the keys become CSV names and JSON
// members, so renaming one changes both formats.
std::vector<ParFigure> parFigures(const ParSheet& par) {
    // The part of the drawn results that remains after the forced nulls; multiplying by it turns a
    // figure per drawn result into one per spin.
    const double kept = 1 - par.forcedNullShare;
    std::vector<ParFigure> f = {
        {"line_return", par.lineReturn},
        {"scatter_return", par.scatterReturn},
        {"base_return", par.baseReturn},
        {"bonus_return", par.bonusReturn},
        {"return_before_null_share", par.returnBeforeNulls},
        {"forced_null_share", par.forcedNullShare},
        {"line_return_after_null_share", par.lineReturn * kept},
        {"scatter_return_after_null_share", par.scatterReturn * kept},
        {"base_return_after_null_share", par.baseReturn * kept},
        {"bonus_return_after_null_share", par.bonusReturn * kept},
        {"rtp", par.totalReturn},
    };
    if (par.hitRate) f.push_back({"hit_rate", *par.hitRate});
    if (const auto hit = exactHitPerSpin(par)) f.push_back({"hit_frequency_per_spin", *hit});
    f.push_back({"bonus_probability", par.triggerProbability});
    f.push_back({"bonus_frequency_per_spin", par.bonusPerSpin});
    // 0 stands for a bonus that cannot occur, in place of a division by zero.
    f.push_back({"bonus_one_in_spins", par.bonusPerSpin > 0 ? 1 / par.bonusPerSpin : 0});
    f.push_back({"bonus_average_total_bets", par.bonusAverage});
    if (par.book) {
        f.push_back({"free_games_per_bonus", par.freeGamesPerBonus});
        f.push_back({"retrigger_probability", par.retriggerProbability});
    }
    if (const auto& sim = par.simulation) {
        f.push_back({"simulated_spins", static_cast<double>(sim->spins), false});
        f.push_back({"simulated_rtp", sim->rtp.value, false});
        // The same key as the exact figure above, added only when that one is absent, so the list
        // holds it at most once.
        if (!exactHitPerSpin(par))
            f.push_back({"hit_frequency_per_spin", sim->hitPerSpin.value, false});
        f.push_back({"spin_sd_total_bets", sim->spinSd, false});
        // Quantile i belongs to confidence level i, so the two arrays must keep the same order and
        // length. A spread of 10 total bets gives about 16.45 at 90 %.
        for (std::size_t i = 0; i < kConfidenceLevels.size(); ++i)
            f.push_back({"volatility_index_" + std::to_string(percentOf(kConfidenceLevels[i])),
                         kNormalQuantiles[i] * sim->spinSd, false});
        f.push_back({"max_win_total_bets", sim->maxWin, false});
        f.push_back({"max_win_probability", sim->maxWinProbability, false});
    }
    return f;
}

// "0", "(0,1]", ..., "(500,inf)".
std::string bucketName(const ParWinBucket& b) {
    // Only the first bucket has an upper end of 0.
    if (b.upTo == 0) return "0";
    char text[48];
    if (std::isinf(b.upTo))
        std::snprintf(text, sizeof text, "(%g,inf)", b.above);
    else
        std::snprintf(text, sizeof text, "(%g,%g]", b.above, b.upTo);
    return text;
}

// The range a player's return falls in after `spins` spins at kConfidenceLevels[level]:
// the normal approximation around the return with the simulated spread of one spin.
Interval playerRange(const ParSheet& par, double spins, std::size_t level) {
    // Needs par.simulation to be set. With a spread of 10, 10000 spins and the 95 % level, half is
    // 1.96 * 10 / 100 = 0.196, so a return of 0.9 gives 0.704 to 1.096. The centre is the computed
    // return, not the simulated one.
    const double half = kNormalQuantiles[level] * par.simulation->spinSd / std::sqrt(spins);
    return {par.totalReturn - half, par.totalReturn + half};
}

// The returns without the budget's forced null share that pass 100 %.
std::vector<std::string> warnings(const ParSheet& par) {
    std::vector<std::string> lines;
    char text[256];
    // The returns of the spins the player plays (after the forced null share)
    // with a budget that never binds.
    const double kept = 1 - par.forcedNullShare;
    // The base and bonus returns add up to the total, so a warning for either part comes with one
    // for the total.
    const std::pair<const char*, double> unbounded[] = {
        {"the return to player without the budget", par.totalReturn},
        {"the base game's return without the budget", par.baseReturn * kept},
        {"the bonus return without the budget", par.bonusReturn * kept},
    };
    for (const auto& [name, value] : unbounded) {
        // Returns are fractions, so 1 is 100 %; a return of exactly 1 gives no warning.
        if (value <= 1) continue;
        std::snprintf(text, sizeof text,
                      "warning: %s is %.2f %%: the terminal's %.0f %% comes only from the budget",
                      name, 100 * value, kPercentage);
        lines.push_back(text);
    }
    return lines;
}

}  // namespace

std::string formatParCsv(const ParSheet& par) {
    std::string text = "game,figure,value,kind\n";
    char buffer[200];
    // Values are written with up to 12 significant digits, so whole numbers such as the line count
    // appear without decimals.
    const auto row = [&](const std::string& name, double value, bool exact) {
        std::snprintf(buffer, sizeof buffer, "%d,%s,%.12g,%s\n", par.game, name.c_str(), value,
                      exact ? "exact" : "simulated");
        text += buffer;
    };
    row("lines", par.lines, true);
    row("bet", par.bet, true);
    for (std::size_t s = 0; s < par.payTable.size(); ++s) {
        row("weight_symbol" + std::to_string(s), par.weights[s], true);
        // The table's index k stands for a run of k + 1 symbols, and the key names the run length.
        for (int k = 0; k < 5; ++k)
            row("pay_symbol" + std::to_string(s) + "_length" + std::to_string(k + 1),
                par.payTable[s][k], true);
    }
    for (const ParLineEntry& e : par.lineEntries) {
        const std::string key =
            "line_symbol" + std::to_string(e.symbol) + "_length" + std::to_string(e.length);
        row(key + "_probability", e.probability, true);
        row(key + "_rtp", e.rtp, true);
    }
    for (const ParFigure& f : parFigures(par)) row(f.key, f.value, f.exact);
    if (const auto& sim = par.simulation) {
        for (const ParWinBucket& b : sim->buckets) {
            row("win_bucket_" + bucketName(b) + "_probability", b.probability, false);
            row("win_bucket_" + bucketName(b) + "_return_share", b.returnShare, false);
        }
        // Safe to call playerRange only inside this block, where the simulation is known to exist.
        for (double n : kRangeSpins)
            for (std::size_t i = 0; i < kConfidenceLevels.size(); ++i) {
                const Interval r = playerRange(par, n, i);
                const std::string key = "rtp_range_" + std::to_string(static_cast<long long>(n)) +
                                        "_spins_" + std::to_string(percentOf(kConfidenceLevels[i]));
                row(key + "_low", r.low, false);
                row(key + "_high", r.high, false);
            }
    }
    return text;
}

std::string formatParJson(const ParSheet& par) {
    // The ordered variant keeps members in the order they are inserted, so the output follows the
    // assignments below.
    nlohmann::ordered_json j;
    j["game"] = par.game;
    j["lines"] = par.lines;
    j["bet"] = par.bet;
    j["pay_table"] = par.payTable;
    j["weights"] = par.weights;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const ParLineEntry& e : par.lineEntries)
        entries.push_back({{"symbol", e.symbol},
                           {"length", e.length},
                           {"probability", e.probability},
                           {"rtp", e.rtp}});
    j["line_returns"] = entries;
    nlohmann::ordered_json exact = nlohmann::ordered_json::array();
    nlohmann::ordered_json simulated = nlohmann::ordered_json::array();
    // parFigures leaves out a hit rate that could not be computed; the explicit null keeps the
    // member present in that case.
    if (!par.hitRate) j["hit_rate"] = nullptr;
    for (const ParFigure& f : parFigures(par)) {
        // Each figure becomes a top-level member, and its key also goes into one of two lists that
        // tell readers how it was obtained.
        j[f.key] = f.value;
        (f.exact ? exact : simulated).push_back(f.key);
    }
    if (const auto& sim = par.simulation) {
        j["simulated_seed"] = sim->seed;
        nlohmann::ordered_json buckets = nlohmann::ordered_json::array();
        // The bounds appear only inside the name, because the last upper end is infinite and JSON
        // has no number for that.
        for (const ParWinBucket& b : sim->buckets)
            buckets.push_back({{"bucket", bucketName(b)},
                               {"probability", b.probability},
                               {"return_share", b.returnShare}});
        j["win_distribution"] = buckets;
        nlohmann::ordered_json ranges = nlohmann::ordered_json::array();
        for (double n : kRangeSpins) {
            nlohmann::ordered_json range;
            range["spins"] = static_cast<long long>(n);
            for (std::size_t i = 0; i < kConfidenceLevels.size(); ++i) {
                const Interval r = playerRange(par, n, i);
                // A braced list of two numbers becomes a JSON array, [low, high]; the lists above
                // become objects because each inner pair starts with a string.
                range["ci" + std::to_string(percentOf(kConfidenceLevels[i]))] = {r.low, r.high};
            }
            ranges.push_back(range);
        }
        j["rtp_ranges"] = ranges;
        // These two members do not come from parFigures, so their keys are added to the list by
        // hand.
        simulated.push_back("win_distribution");
        simulated.push_back("rtp_ranges");
    }
    j["exact"] = exact;
    j["simulated"] = simulated;
    j["warnings"] = warnings(par);
    return j.dump();
}

std::string formatParText(const ParSheet& par) {
    const bool book = par.book;
    const double kept = 1 - par.forcedNullShare;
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
    add("figures marked * are simulated");
    if (par.simulation)
        add(" (%lld spins, seed %llu)", static_cast<long long>(par.simulation->spins),
            static_cast<unsigned long long>(par.simulation->seed));
    add("; all others are exact from the tables\n\n");
    add("pay table (bets per line by run length) and the base game's symbol weights\n");
    add("  symbol   weight      1      2      3      4      5\n");
    for (std::size_t s = 0; s < par.payTable.size(); ++s)
        add("  %6zu  %7d  %5d  %5d  %5d  %5d  %5d\n", s, par.weights[s], par.payTable[s][0],
            par.payTable[s][1], par.payTable[s][2], par.payTable[s][3], par.payTable[s][4]);
    add("\nline wins by symbol and run length (return per total bet)\n");
    add("  symbol  length  chance per line   return\n");
    for (const ParLineEntry& e : par.lineEntries)
        add("  %6d  %6d  %15.8f  %.6f\n", e.symbol, e.length, e.probability, e.rtp);
    add("\nreturns                   drawn spin   after the forced null share\n");
    add("  line                    %.6f     %.6f\n", par.lineReturn, par.lineReturn * kept);
    // Other games have no scatter pays, so their base game row equals the line row.
    if (book)
        add("  scatter                 %.6f     %.6f\n", par.scatterReturn,
            par.scatterReturn * kept);
    add("  base game               %.6f     %.6f\n", par.baseReturn, par.baseReturn * kept);
    add("  %-23s %.6f     %.6f\n", book ? "free games" : "bonus", par.bonusReturn,
        par.bonusReturn * kept);
    add("  total                   %.6f     %.6f  (return to player)\n", par.returnBeforeNulls,
        par.totalReturn);
    add("forced null share         %.6f\n", par.forcedNullShare);
    // The warning text contains percent signs, so it is passed as an argument and not as the
    // format.
    for (const std::string& w : warnings(par)) add("%s\n", w.c_str());
    add("\n");
    if (par.hitRate)
        add("hit rate of a drawn result    %.6f\n", *par.hitRate);
    else
        add("hit rate of a drawn result    not computed exactly for this rule\n");
    // Prefers the exact frequency, falls back to the starred simulated one, and prints no line
    // when neither exists.
    if (const auto hit = exactHitPerSpin(par))
        add("hit frequency per spin        %.6f  (1 in %.2f spins)\n", *hit, 1 / *hit);
    else if (par.simulation)
        add("hit frequency per spin      * %.6f  (1 in %.2f spins)\n",
            par.simulation->hitPerSpin.value, 1 / par.simulation->hitPerSpin.value);
    add("%-29s %.7f  (1 in %.1f spins; %.7f per drawn result)\n",
        book ? "free-game chance per spin" : "bonus chance per spin", par.bonusPerSpin,
        par.bonusPerSpin > 0 ? 1 / par.bonusPerSpin : 0.0, par.triggerProbability);
    // "average " takes 8 columns, so a 21-column label lines up with the 29-column one above.
    add("average %-21s %.4f total bets\n", book ? "free-game win" : "bonus win", par.bonusAverage);
    if (book) {
        add("free games per bonus          %.4f\n", par.freeGamesPerBonus);
        add("retrigger chance              %.7f  per free game of the first award\n",
            par.retriggerProbability);
    }
    if (const auto& sim = par.simulation) {
        add("\nsimulated return            * %.6f\n", sim->rtp.value);
        add("standard deviation per spin * %.4f total bets\n", sim->spinSd);
        add("volatility index            *");
        // The same product as the volatility figures of parFigures, so the text agrees with CSV
        // and JSON.
        for (std::size_t i = 0; i < kConfidenceLevels.size(); ++i)
            add("%s %d %% %.3f", i ? "," : "", percentOf(kConfidenceLevels[i]),
                kNormalQuantiles[i] * sim->spinSd);
        add("\n");
        add("largest win of one spin     * %.1f total bets  (probability %.3g)\n", sim->maxWin,
            sim->maxWinProbability);
        add("\nwin distribution in total bets *\n  bucket        probability  share of return\n");
        for (const ParWinBucket& b : sim->buckets)
            add("  %-12s  %11.7f  %15.6f\n", bucketName(b).c_str(), b.probability, b.returnShare);
        add("\nthe range of a player's return after n spins *\n  spins     ");
        for (double level : kConfidenceLevels) add("  %d %%                ", percentOf(level));
        add("\n");
        // One row per session length and one range per confidence level, in the order of the
        // headings above. Ranges narrow with the square root of the spins: 100 times as many spins
        // make them 10 times narrower.
        for (double n : kRangeSpins) {
            add("  %-9.0f", n);
            for (std::size_t i = 0; i < kConfidenceLevels.size(); ++i) {
                const Interval r = playerRange(par, n, i);
                add("  %8.4f .. %-8.4f", r.low, r.high);
            }
            add("\n");
        }
    }
    return text;
}

}  // namespace corvana::sim
