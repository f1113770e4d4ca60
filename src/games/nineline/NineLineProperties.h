#pragma once

#include <functional>

#include "account/GameRecord.h"
#include "games/nineline/NineLineMath.h"

namespace corvana {

// The fields the three nine-line game records share. A record starts with a
// fresh null result and a dealer card drawn directly, so a game opens waiting
// for a spin.
class NineLineProperties : public GameRecord {
public:
    NineLineProperties(std::function<void()> saveHook, const NineLineMath& math);

    int gameId = 101;
    int lines = 9;
    int betPerLine = 1;
    // isTaken (true) comes from GameRecord.
    int gambleStep = 0;
    int gambleCard = 0;
    // paid (0) comes from GameRecord.
    NineLineSlots slots{};
    bool bonus = false;

    // The round reset at the start of a spin: no bonus due, the game's bonus
    // state cleared, no gamble rounds, the coming win not taken yet. The
    // dealer card is drawn by the page.
    virtual void resetRound();
    // Three or more bonus symbols make the round's bonus due.
    virtual void setBonusSymbols(int count) { bonus = count > 2; }
};

}  // namespace corvana
