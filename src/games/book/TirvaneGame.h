#pragma once

#include <array>

#include "games/book/BookGame.h"
#include "shell/GameRegistry.h"

namespace corvana {

// Game 32, the book game of a Venetian carnival of masks: the shared book round with this game's
// record, mathematics and artwork, and free games revealed under masks with every win tripled.
class TirvaneGame : public BookGame {
public:
    static constexpr int id = 32;
    // The reel symbols by number, as players read them.
    static const std::array<SymbolName, 13> symbolNames;

    explicit TirvaneGame(GameClient& host);
};

}  // namespace corvana
