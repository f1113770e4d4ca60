#pragma once

#include <string>

#include "registry/GameMaths.h"
#include "shell/GameRegistry.h"

namespace corvana::sim {

// The registry row of game `id` when it carries the game's mathematics;
// nullptr for an id the registry does not hold.
const GameEntry* gameRow(int id);

// The message for an id without a row: "no game 61 in the game registry".
std::string unknownGame(const std::string& id);

// The number of symbols of a row's game.
int symbolCount(const GameEntry& row);

// The games corvana-sim plays, for its usage: "52, 55, 58 (symbols 0..8), ...".
std::string knownGames();

// Sixteen hex digits that change with any table the row's game is played and
// valued by: its pool, pay table, null-share correction, the family's rules and
// the tables of its bonus.
std::string tableFingerprint(const GameEntry& row);

// The version of this build of corvana-sim.
std::string toolVersion();

// Whether the game of a row is of the book family.
inline bool isBook(const GameEntry& row) {
    return row.maths->bookEngine != nullptr;
}

}  // namespace corvana::sim
