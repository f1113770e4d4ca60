#pragma once

#include "games/book/BookGame.h"

namespace corvana {

// Game 48, the book game of an ancient library of glowing books: the shared book round with this
// game's record, mathematics and artwork.
class VesperinGame : public BookGame {
public:
    static constexpr int id = 48;

    explicit VesperinGame(GameClient& host);
};

}  // namespace corvana
