#pragma once

#include <array>

#include "games/book/BookGame.h"
#include "shell/GameRegistry.h"

namespace corvana {

// Game 48, the book game of an ancient library of glowing books: the shared book round with this
// game's record, mathematics and artwork.
class VesperinGame : public BookGame {
public:
    static constexpr int id = 48;
    // The reel symbols by number, as players read them.
    static const std::array<SymbolName, 10> symbolNames;

    explicit VesperinGame(GameClient& host);
};

}  // namespace corvana
