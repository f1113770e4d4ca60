#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace corvana {
class BookMath;
class BookProperties;
class BudgetLedger;
struct BookSpinResult;
struct GameEntry;
}  // namespace corvana

namespace corvana::sim {

struct SessionLoop;

// One base spin and all it led to, played to its end; the win is not taken yet.
struct RoundOutcome {
    std::int64_t paid = 0;      // the round's whole win in chips
    std::int64_t bonusWin = 0;  // of it, what the bonus round or free games won
    bool bonus = false;         // a bonus round or free games were played
    bool forcedNull = false;    // the null share decided the base spin
    int budgetNulls = 0;        // draws that fell back to a null result
    int freeGames = 0;
    int retriggers = 0;
    std::string violation;  // empty unless an invariant broke

    // Ready for the next round of a session that stops at the first violation:
    // the counts cleared, the (empty) violation kept, so a spin builds no string.
    void restart() {
        paid = 0;
        bonusWin = 0;
        bonus = false;
        forcedNull = false;
        budgetNulls = 0;
        freeGames = 0;
        retriggers = 0;
    }
};

// The rounds of one game as a session plays them: the page's draw for every
// base spin, then the bonus round or every free game to its end, through the
// engines the game pages use. Each spin's bet is placed before its round.
class GameRound {
public:
    virtual ~GameRound() = default;
    // Plays the loop's spins, one round each, against the loop's account.
    virtual void playSession(SessionLoop& loop) = 0;
};

// A book record's pending free games, retriggers included, played as the game page plays
// them: each advances the counter and makes the engine's one draw, and nothing else is
// drawn. `onDraw`, when set, sees each result. The counters are cleared at the end; the
// win is not taken.
using BookDrawSeen = std::function<void(const BookSpinResult&)>;
void playBookFreeGames(const BookMath& math, BookProperties& record, const BudgetLedger& account,
                       RoundOutcome& out, const BookDrawSeen& onDraw = {});

// The rounds of a registry row's game at `lines` and `bet`, with a fresh record
// (built here by the row, so its first draws come from the session's
// generator); nullptr when the row's record is not of its engine's family.
std::unique_ptr<GameRound> makeGameRound(const GameEntry& row, int lines, int bet);

}  // namespace corvana::sim
