#pragma once

#include <string>

#include "registry/GameMaths.h"

namespace corvana {
class NineLineProperties;
}

namespace corvana::sim {

// What playing a bonus round gave: its win in chips, or why it could not be played.
struct BonusPlay {
    int win = 0;
    std::string violation;
};

// Plays the due bonus round of a record to its end through the bonus
// mathematics the game pages use (NineLineBonusMath); the record's paid grows
// by the bonus win. The budget is the one the round's draws are bounded by.
using NineLineBonusPlayer = BonusPlay (*)(NineLineProperties& record, int denomination,
                                          double maxWin);

// The player of a nine-line bonus model: the ropes and the extra frame, the
// bonus spins, the jumps and the side. The player's choices (which rope, which
// frame or side, when to jump) do not change the odds; they are made at random.
// A model of no nine-line bonus, or a record not of the model's game, gives a
// player that refuses with a violation, never a round without its bonus.
NineLineBonusPlayer nineLineBonusPlayer(BonusModel model);

}  // namespace corvana::sim
