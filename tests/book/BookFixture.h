#pragma once

// A host with a book game page and the book records.

#include "games/book/BookGame.h"
#include "support/GamePageFixture.h"

namespace corvana::test {

using BookFixture = GamePageFixture<BookGame, BookProperties, BookGame::kWaitForTake>;

}  // namespace corvana::test
