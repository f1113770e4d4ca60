#include <map>
#include <numeric>
#include <span>

#include "ParBonusModels.h"
#include "games/nineline/NineLineBonusMath.h"

namespace corvana::sim {
namespace {

// The win of a drawn multiplier of the nine-line bonus rounds: a loss with
// `losePercentage` %, otherwise an entry of the pool.
double multiplierWin(int losePercentage, std::span<const int> pool) {
    const double mean = std::accumulate(pool.begin(), pool.end(), 0.0) / pool.size();
    return (1 - losePercentage / 100.0) * mean;
}

using BM = NineLineBonusMath;

// The ropes: chosen one after the other; a lost rope ends the bonus, but
// with the hat (a total bet of 30 or more) the first loss only costs the hat.
// Five ropes chosen lead to the extra frame.
double ropeBonusAverage(int totalBet) {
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

// The jumps: four, a lost one ends the bonus; after the fourth landing the side bonus.
double jumpBonusAverage() {
    const double land = 1 - BM::bonusLosePercentage / 100.0;
    const double jump = multiplierWin(BM::bonusLosePercentage, BM::bonusFrogMultiDistribution());
    double total = 0, running = 1;
    for (int k = 0; k < BM::jumpCount; ++k) {
        total += running * jump;
        running *= land;
    }
    return total + running * multiplierWin(BM::extraBonusLosePercentage, BM::extraBonusMultiArray);
}

// The bonus spins: the light stops on a field of the ring chosen uniformly (its start
// does not matter), an exit uses up a bonus game; otherwise each bonus reel
// that stops on the light's symbol pays its multiplier. Three, four or five
// bonus symbols give one, two or three games.
double bonusSpinsAverage(const std::array<double, 6>& counts) {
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

}  // namespace

void ropeBonus(const ParBonusInput& in, ParSheet& par) {
    par.bonusAverage = ropeBonusAverage(in.lines * in.bet);
}

void bonusSpins(const ParBonusInput& in, ParSheet& par) {
    par.bonusAverage = bonusSpinsAverage(in.bonusCounts);
}

void jumpBonus(const ParBonusInput&, ParSheet& par) {
    par.bonusAverage = jumpBonusAverage();
}

}  // namespace corvana::sim
