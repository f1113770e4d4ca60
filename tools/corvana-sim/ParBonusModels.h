#pragma once

#include <array>

#include "ParModel.h"
#include "ParSheet.h"
#include "registry/GameMaths.h"

namespace corvana::sim {

// What a bonus model reads: the game's engine, its reels, the chance of 0 to 5
// reels showing the bonus symbol, and the stake.
struct ParBonusInput {
    const GameMaths& maths;
    const ReelModel& reels;
    std::array<double, 6> bonusCounts{};
    int lines = 9;
    int bet = 1;
};

// A bonus model fills the par sheet's bonus figures (the average bonus win per
// trigger, and for free games their number and the retrigger chance) from the
// base figures already there (base return, trigger chance).
using ParBonusModel = void (*)(const ParBonusInput& in, ParSheet& par);

// The nine-line bonus rounds.
void ropeBonus(const ParBonusInput& in, ParSheet& par);
void bonusSpins(const ParBonusInput& in, ParSheet& par);
void jumpBonus(const ParBonusInput& in, ParSheet& par);
// The book games' free games.
void expandingFreeGames(const ParBonusInput& in, ParSheet& par);
void multipliedFreeGames(const ParBonusInput& in, ParSheet& par);

}  // namespace corvana::sim
