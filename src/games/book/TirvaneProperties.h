#pragma once

#include <functional>

#include "games/book/BookProperties.h"

namespace corvana {

// The record of game 32: the shared book-game fields. Building it builds the
// game's pool, so the raised bonus weight is in place before any free game.
class TirvaneProperties : public BookProperties {
public:
    explicit TirvaneProperties(std::function<void()> saveHook);
};

}  // namespace corvana
