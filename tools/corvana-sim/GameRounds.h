#pragma once

#include <memory>

namespace corvana {
struct GameEntry;
}  // namespace corvana

namespace corvana::sim {

struct SessionLoop;

// The rounds of one game as a session plays them: the page's draw for every
// base spin, then the bonus round or every free game to its end, through the
// engines the game pages use. Each spin's bet is placed before its round.
class GameRound {
public:
    virtual ~GameRound() = default;
    // Plays the loop's spins, one round each, against the loop's account.
    virtual void playSession(SessionLoop& loop) = 0;
};

// The rounds of a registry row's game at `lines` and `bet`, with a fresh record
// (built here by the row, so its first draws come from the session's
// generator); nullptr when the row's record is not of its engine's family.
std::unique_ptr<GameRound> makeGameRound(const GameEntry& row, int lines, int bet);

}  // namespace corvana::sim
