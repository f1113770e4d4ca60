/*
 * Plays a due bonus round to its end by making random choices until the record's flags stop it.
 * The record's dynamic type and the game number together select one of three loops, which pass
 * that record to NineLineBonusMath on every step.
 */
#include "BonusSimulation.h"

#include <vector>

#include "account/Common.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/QuillonProperties.h"
#include "games/nineline/SorvettaProperties.h"

namespace corvana::sim {
namespace {

using BM = NineLineBonusMath;

void playRopes(KalimboProperties& r, int denomination, double maxWin) {
    while (r.bonus && !r.extraBonus) {
        std::vector<int> open;
        for (int n = 0; n < BM::ropeCount; ++n)
            if (r.bonusRopes[n] == -1) open.push_back(n);
        // With no rope left at -1, the draw below would ask for 0 to -1 and index an empty list.
        if (open.empty()) break;
        const int pick =
            open[Common::randRange(0, static_cast<int>(open.size()) - 1, Draw::Direct)];
        BM::chooseRope(r, pick, denomination, maxWin);
    }
    if (r.bonus && r.extraBonus) BM::chooseExtraFrame(r, denomination, maxWin);
    r.bonus = false;
}

void playSpins(SorvettaProperties& r, int denomination, double maxWin) {
    int field = 0;  // the light starts at field 0 when the screen opens
    while (r.bonus) {
        const BM::BonusSpin spin = BM::playBonusSpin(r, field, denomination, maxWin);
        // The next spin starts where this one stopped; from ringSize - 1, 3 steps wrap to field 2.
        field = (field + spin.steps) % BM::ringSize;
    }
}

void playJumps(QuillonProperties& r, int denomination, double maxWin) {
    // A negative result ends the jumps even if bonus is still set.
    while (r.bonus && !r.extraBonus)
        if (BM::jump(r, Common::randRange(0, 4, Draw::Direct), denomination, maxWin) < 0) break;
    if (r.bonus && r.extraBonus) BM::chooseSide(r, denomination, maxWin);
    r.bonus = false;
}

}  // namespace

int playBonusRound(NineLineProperties& record, int game, int denomination, double maxWin) {
    // paid() may already hold the base win: 40 before and 100 after returns 60.
    const int before = record.paid();
    if (auto* k = dynamic_cast<KalimboProperties*>(&record); k && game == 52)
        playRopes(*k, denomination, maxWin);
    else if (auto* s = dynamic_cast<SorvettaProperties*>(&record); s && game == 55)
        playSpins(*s, denomination, maxWin);
    else if (auto* q = dynamic_cast<QuillonProperties*>(&record); q && game == 58)
        playJumps(*q, denomination, maxWin);
    record.bonus = false;
    return record.paid() - before;
}

}  // namespace corvana::sim
