#pragma once

namespace corvana {

class BookMath;
class NineLineMath;

// How a game's bonus is played and valued: the nine-line bonus rounds and the
// book games' two kinds of free games. The tools keep one player and one par
// model per kind, chosen through this value.
enum class BonusModel {
    Ropes,                // ropes, then the extra frame
    BonusSpins,           // spins of the ring of fields
    Jumps,                // jumps, then the side
    ExpandingFreeGames,   // free games with an expanding symbol
    MultipliedFreeGames,  // free games that pay a multiple, the pool cut per award
};

// The mathematics of one game, in its registry row: the engine of its family
// (exactly one of the two), built on first use, and the kind of its bonus.
struct GameMaths {
    const NineLineMath& (*nineLineEngine)() = nullptr;
    const BookMath& (*bookEngine)() = nullptr;
    BonusModel bonus = BonusModel::Ropes;

    const NineLineMath* nineLine() const { return nineLineEngine ? &nineLineEngine() : nullptr; }
    const BookMath* book() const { return bookEngine ? &bookEngine() : nullptr; }
};

}  // namespace corvana
