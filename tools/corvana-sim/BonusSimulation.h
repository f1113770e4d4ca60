#pragma once

namespace corvana {
class NineLineProperties;
}

namespace corvana::sim {

// Plays the due bonus round of the record to its end through the bonus
// mathematics the game pages use (NineLineBonusMath): the ropes and the
// extra frame of game 52, the bonus spins of game 55, the jumps and the side
// of game 58. The player's choices (which rope, which frame or side, when to
// jump) do not change the odds; they are made at random here. The record's
// paid grows by the bonus win, which is returned in chips; the budget is the
// one the round's draws are bounded by.
int playBonusRound(NineLineProperties& record, int game, int denomination, double maxWin);

}  // namespace corvana::sim
