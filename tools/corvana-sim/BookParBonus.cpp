#include <map>
#include <vector>

#include "ParBonusModels.h"
#include "ParModel.h"
#include "games/book/BookMath.h"

namespace corvana::sim {
namespace {

// The expected free-game win per trigger with an expanding symbol: every free game is
// drawn like a base spin from the same pool (no null share), with the
// expanding symbol chosen uniformly from 0 to 8 at the award; each free game
// awards 10 more with the trigger chance.
void expandingFreeGames(const BookMath& math, const ReelModel& m, double lineAndScatter,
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

// Multiplied free games: every free game pays the multiple of its draw from the pool cut for
// the free games awarded so far; each retrigger adds 15 and cuts the pool's
// bonus symbol further, down to one entry. value(F, r): the expected win of
// the r free games still to play with F awarded.
void multipliedFreeGames(const BookMath& math, ParSheet& par) {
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
        v.assign(static_cast<std::size_t>(f) + 1, 0.0);
        c.assign(static_cast<std::size_t>(f) + 1, 0.0);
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

void expandingFreeGames(const ParBonusInput& in, ParSheet& par) {
    expandingFreeGames(*in.maths.book(), in.reels, par.baseReturn, par.triggerProbability, par);
}

void multipliedFreeGames(const ParBonusInput& in, ParSheet& par) {
    multipliedFreeGames(*in.maths.book(), par);
}

}  // namespace corvana::sim
