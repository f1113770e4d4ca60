/*
 * Plays a nine-line bonus round without a screen, making the player's choices by random draws. The
 * caller gets a function picked by bonus model; it casts the record to the type that model needs
 * and runs the matching loop. The loops share no state but the record, whose bonus and extraBonus
 * flags steer them.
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
        // A rope at -1 is still unchosen. The draw indexes this list, not the ropes: with only
        // ropes 1 and 3 open, a draw of 1 picks rope 3.
        for (int n = 0; n < BM::ropeCount; ++n)
            if (r.bonusRopes[n] == -1) open.push_back(n);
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
    // Nothing in this loop clears bonus, so its end depends on playBonusSpin doing so.
    while (r.bonus) {
        const BM::BonusSpin spin = BM::playBonusSpin(r, field, denomination, maxWin);
        field = (field + spin.bonusSlotDelta) % BM::ringSize;
    }
}

void playJumps(QuillonProperties& r, int denomination, double maxWin) {
    // A negative result from jump ends the jumping even if bonus is still set.
    while (r.bonus && !r.extraBonus)
        if (BM::jump(r, Common::randRange(0, 4, Draw::Direct), denomination, maxWin) < 0) break;
    if (r.bonus && r.extraBonus) BM::chooseSide(r, denomination, maxWin);
    r.bonus = false;
}

// A bonus played on the record type its game's bonus needs.
template <class Record, void (*play)(Record&, int, double)>
BonusPlay playOn(NineLineProperties& record, int denomination, double maxWin) {
    auto* own = dynamic_cast<Record*>(&record);
    if (!own) return {0, "the game's record does not hold its bonus round"};
    // paid may already hold earlier wins, so only its growth counts: 40 before and 100 after
    // report 60.
    const int before = record.paid();
    play(*own, denomination, maxWin);
    record.bonus = false;
    return {record.paid() - before, {}};
}

BonusPlay noNineLineBonus(NineLineProperties&, int, double) {
    return {0, "the game's bonus model is not a nine-line bonus round"};
}

}  // namespace

NineLineBonusPlayer nineLineBonusPlayer(BonusModel model) {
    switch (model) {
        case BonusModel::Ropes:
            return playOn<KalimboProperties, playRopes>;
        case BonusModel::BonusSpins:
            return playOn<SorvettaProperties, playSpins>;
        case BonusModel::Jumps:
            return playOn<QuillonProperties, playJumps>;
        case BonusModel::ExpandingFreeGames:
        case BonusModel::MultipliedFreeGames:
            break;
    }
    return noNineLineBonus;
}

}  // namespace corvana::sim
