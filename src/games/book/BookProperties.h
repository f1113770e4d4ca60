#pragma once

#include <array>
#include <functional>

#include "account/GameRecord.h"
#include "games/book/BookMath.h"

namespace corvana {

// The fields both book game records share. A record starts with a null
// result of its game and six gamble cards drawn directly, in that order, and
// waits for a spin.
class BookProperties : public GameRecord {
public:
    BookProperties(std::function<void()> saveHook, const BookMath& math);

    // Played lines: 1, 3, 5, 7 or 9.
    int lines = 9;
    // Bet per line in credits, a step of brenlowBets.
    int betPerLine = 1;
    // isTaken (true) comes from GameRecord.
    // Free games awarded in the running bonus, retriggers included; 0 outside one.
    int freeGames = 0;
    // Free games started so far in the running bonus.
    int freeGame = 0;
    // Gamble steps taken on the current win, 0 to 5.
    int gamble = 0;
    // paid (0) comes from GameRecord: the last base spin's win or the bonus total.
    // The last reel result.
    BookSlots slots{};
    // The last six gamble cards (0 to 3), newest first.
    std::array<int, 6> gambleIcons{};

    // The expanding symbol of the running bonus; -1 outside one, and always in
    // a game without one.
    virtual int expandingSymbol() const { return -1; }
    // Sets the expanding symbol; a game without one ignores it.
    virtual void setExpandingSymbol(int) {}
};

}  // namespace corvana
