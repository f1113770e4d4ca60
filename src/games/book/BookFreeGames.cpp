#include "games/book/BookFreeGames.h"

#include "games/book/BookGame.h"

namespace corvana {

IntervalsHolder& BookFreeGames::timers() const {
    return page_.timers();
}

InputInterface& BookFreeGames::input() const {
    return page_.input();
}

void BookFreeGames::waitForPress() {
    page_.waitForFreeGamesPress();
}

void BookFreeGames::handToWinCheck() {
    page_.stopScrolling();
}

}  // namespace corvana
