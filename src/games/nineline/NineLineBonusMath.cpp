/*
 * Draws the outcomes of the rope, spin and jump bonuses and writes them into the game's record. A
 * step draws against the sum already won, then stores the result and adds the win, so the next
 * draw is checked against the raised sum. Multipliers come from drawMultiplier and bonus spins
 * from drawBonusSpin, and both repeat a draw that bonusWinFits refuses. The record's flags bonus
 * and extraBonus carry the round from step to step.
 */
#include "games/nineline/NineLineBonusMath.h"

#include <algorithm>

#include "account/BudgetLedger.h"
#include "account/Common.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/NineLineMath.h"
#include "games/nineline/QuillonProperties.h"
#include "games/nineline/SorvettaProperties.h"

namespace corvana {

namespace {

// Repeats m as often as its weight, so drawing an index gives weighted odds. The weights are 8 x
// 12 (1 to 4, 6 to 9), 24 (5), 16 (10), 10 x 4 (11 to 20), 10 x 2 (21 to 30), 19 x 1 (31 to 49)
// and 2 (50), 217 together; a changed weight needs multiPoolSize changed with it.
constexpr std::array<int, NineLineBonusMath::multiPoolSize> buildMultiPool() {
    std::array<int, NineLineBonusMath::multiPoolSize> pool{};
    std::size_t n = 0;
    for (int m = 1; m <= 50; ++m) {
        int weight = 1;
        if (m <= 4 || (m >= 6 && m <= 9))
            weight = 12;
        else if (m == 5)
            weight = 24;
        else if (m == 10)
            weight = 16;
        else if (m <= 20)
            weight = 4;
        else if (m <= 30 || m == 50)
            weight = 2;
        for (int i = 0; i < weight; ++i) pool[n++] = m;
    }
    // The weights must fill the pool exactly; a wrong table fails to compile.
    if (n != pool.size()) throw "the multiplier weights do not add up to the pool size";
    return pool;
}

constexpr std::array<int, NineLineBonusMath::multiPoolSize> kMultiPool = buildMultiPool();

int totalBetOf(const NineLineProperties& record) {
    return record.betPerLine * record.lines;
}

// The multiplier counts total bets, not line bets: 5 at 4 credits on 9 lines adds 180.
void addWin(NineLineProperties& record, int multiplier) {
    record.setPaid(record.paid() + multiplier * totalBetOf(record));
}

// The last pick of games 52 and 58: a frame or a side, after which the whole bonus is over.
template <class Record>
int chooseLastPick(Record& record, int denomination, double maxWin) {
    // Drawn before addWin, because the budget check needs the paid sum without this win.
    const int multiplier = NineLineBonusMath::drawMultiplier(
        NineLineBonusMath::extraBonusLosePercentage, NineLineBonusMath::extraBonusMultiArray,
        Draw::Pooled, totalBetOf(record), record.paid(), denomination, maxWin);
    addWin(record, multiplier);
    record.extraBonus = false;
    record.bonus = false;
    return multiplier;
}

}  // namespace

const std::array<int, NineLineBonusMath::multiPoolSize>&
NineLineBonusMath::bonusRopeMultiDistribution() {
    return kMultiPool;
}

bool NineLineBonusMath::bonusWinFits(int multiplier, int totalBet, int paid, int denomination,
                                     double maxWin) {
    // A loss passes even when paid alone exceeds the budget. The cast comes before the product, so
    // a large bet cannot overflow int.
    return multiplier == 0 || BudgetLedger::fits(static_cast<double>(multiplier) * totalBet + paid,
                                                 denomination, maxWin);
}

int NineLineBonusMath::drawMultiplier(int losePercentage, std::span<const int> pool, Draw indexDraw,
                                      int totalBet, int paid, int denomination, double maxWin) {
    const int last = static_cast<int>(pool.size()) - 1;
    while (true) {
        // The loss test runs again on each pass, so a tight budget raises the loss chance. At 50
        // percent with two of five entries fitting, a pass loses 50 times in 100, wins 20 and
        // repeats 30, about 71 percent losses in the end. If no entry fits, a loss is the one way
        // out, so losePercentage must be above 0.
        if (Common::randRange(1, 100, Draw::Pooled) <= losePercentage || last < 0) return 0;
        const int multiplier = pool[Common::randRange(0, last, indexDraw)];
        if (bonusWinFits(multiplier, totalBet, paid, denomination, maxWin)) return multiplier;
    }
}

// ------------------------------------------------------------------ ropes

bool NineLineBonusMath::hatWorn(const KalimboProperties& record) {
    // Ropes not chosen yet hold -1 and do not count as lost.
    if (!hatTest(record.betPerLine, record.lines)) return false;
    return std::none_of(record.bonusRopes.begin(), record.bonusRopes.end(),
                        [](int m) { return m == 0; });
}

int NineLineBonusMath::chooseRope(KalimboProperties& record, int rope, int denomination,
                                  double maxWin) {
    if (rope < 0 || rope >= ropeCount || record.bonusRopes[rope] != -1) return -1;
    // Read before the result is recorded: a 0 in bonusRopes turns hatWorn false, and the first
    // loss would then end the bonus instead of costing the hat.
    const bool worn = hatWorn(record);
    // The loss chance follows the hat test, not whether the hat is still worn.
    const int lose = hatTest(record.betPerLine, record.lines) ? bonusRopeWithHatLosePercentage
                                                              : bonusRopeWithoutHatLosePercentage;
    const int multiplier = drawMultiplier(lose, kMultiPool, Draw::Direct, totalBetOf(record),
                                          record.paid(), denomination, maxWin);
    record.bonusRopes[rope] = multiplier;
    addWin(record, multiplier);
    // With the hat, the first loss is survived and the second ends the bonus. A first loss on the
    // last rope still makes the extra bonus due.
    if (!worn && multiplier == 0)
        record.bonus = false;
    else
        record.extraBonus = std::none_of(record.bonusRopes.begin(), record.bonusRopes.end(),
                                         [](int m) { return m == -1; });
    return multiplier;
}

int NineLineBonusMath::chooseExtraFrame(KalimboProperties& record, int denomination,
                                        double maxWin) {
    return chooseLastPick(record, denomination, maxWin);
}

// ------------------------------------------------------------------ bonus spins

NineLineBonusMath::BonusSpin NineLineBonusMath::drawBonusSpin(int lightField, int totalBet,
                                                              int paid, int denomination,
                                                              double maxWin) {
    // Brings a negative field into 0..25 as well: -3 becomes 23.
    const int field = ((lightField % ringSize) + ringSize) % ringSize;
    while (true) {
        BonusSpin spin;
        spin.bonusSlotDelta = Common::randRange(0, ringSize - 1, Draw::Pooled);
        // Wraps round the ring: from field 20, 10 steps lead to field 4, which holds symbol 0.
        spin.target = bonusSlotDistribution[(field + spin.bonusSlotDelta) % ringSize];
        for (int k = 0; k < bonusReelCount; ++k) {
            int stop = bonusSlotDistribution[Common::randRange(0, ringSize - 1, Draw::Pooled)];
            // An exit on a bonus reel shows the wild or the bonus symbol, which never match.
            if (stop == exitField)
                stop = Common::randRange(0, 1, Draw::Direct) == 0 ? NineLineMath::wildSlotIndex
                                                                  : NineLineMath::bonusSlotIndex;
            spin.stops[k] = stop;
            if (stop == spin.target) {
                spin.matches |= 1u << k;
                ++spin.matchCount;
            }
        }
        // An exit target cannot match, since exits on the reels were replaced above. Spins without
        // a win skip the budget check, which lets the loop end when nothing can be paid.
        if (spin.target == exitField || spin.matchCount == 0) return spin;
        // Two reels matching target 4 win 2 x 50 = 100 total bets.
        spin.totalBets = spin.matchCount * bonusMulti[spin.target];
        if (bonusWinFits(spin.totalBets, totalBet, paid, denomination, maxWin)) return spin;
    }
}

NineLineBonusMath::BonusSpin NineLineBonusMath::playBonusSpin(SorvettaProperties& record,
                                                              int lightField, int denomination,
                                                              double maxWin) {
    const BonusSpin spin =
        drawBonusSpin(lightField, totalBetOf(record), record.paid(), denomination, maxWin);
    if (spin.target == exitField) {
        // Only an exit uses up a bonus game.
        record.bonusGames -= 1;
        if (record.bonusGames <= 0) record.bonus = false;
    } else {
        // A target without a match adds 0 and costs no bonus game.
        addWin(record, spin.totalBets);
    }
    return spin;
}

std::vector<int> NineLineBonusMath::lightDelays(int steps) {
    std::vector<int> delays;
    const std::size_t total =
        static_cast<std::size_t>(2 * ringSize + std::clamp(steps, 0, ringSize - 1));
    delays.reserve(total);
    // Slow entries go in first because the list is used from its end. One to three entries for
    // each of seven delays, 600 down to 120 ms, make at most 21, below the minimum total of 52, so
    // the fill below sets the exact length.
    for (int k = 7; k >= 1; --k) {
        const int count = Common::randRange(1, 3, Draw::Direct);
        for (int i = 0; i < count; ++i) delays.push_back(k * 80 + 40);
    }
    while (delays.size() < total) delays.push_back(lightFastMs);
    return delays;
}

// ------------------------------------------------------------------ jumps

int NineLineBonusMath::jumpsMade(const QuillonProperties& record) {
    // A lost jump is stored as 0 and counts as made.
    return static_cast<int>(std::count_if(record.bonusFrogs.begin(), record.bonusFrogs.end(),
                                          [](int m) { return m != -1; }));
}

int NineLineBonusMath::jump(QuillonProperties& record, int column, int denomination,
                            double maxWin) {
    // Jumps fill the record from the front, so the first -1 is the next one. Entries after a lost
    // jump stay -1, so the caller has to stop once bonus is false.
    const auto slot = std::find(record.bonusFrogs.begin(), record.bonusFrogs.end(), -1);
    if (slot == record.bonusFrogs.end()) return -1;
    const auto entry = static_cast<std::size_t>(slot - record.bonusFrogs.begin());
    const int multiplier = drawMultiplier(bonusLosePercentage, kMultiPool, Draw::Direct,
                                          totalBetOf(record), record.paid(), denomination, maxWin);
    record.bonusFrogs[entry] = multiplier;
    record.bonusSelectors[entry] = column;
    addWin(record, multiplier);
    // The last landing leaves bonus true and sets extraBonus, so the side bonus is still to be
    // played.
    if (multiplier == 0)
        record.bonus = false;
    else if (entry + 1 == record.bonusFrogs.size())
        record.extraBonus = true;
    return multiplier;
}

int NineLineBonusMath::chooseSide(QuillonProperties& record, int denomination, double maxWin) {
    return chooseLastPick(record, denomination, maxWin);
}

}  // namespace corvana
