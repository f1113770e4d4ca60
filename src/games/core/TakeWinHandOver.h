#pragma once

#include <functional>
#include <string>

#include "shell/TakeWinCounter.h"

namespace corvana {

class DisplayObject;
class GameClient;
class GameRecord;

// Taking a round's win, as both families do it: input blocked under the family's name,
// the host's credit display silenced, the record's win marked taken and moved out of the
// budget into the balance in one step (the account saves), the round closed in the round
// log with what the take credited, then shown counting into the balance. At the end the
// page's own credit display goes back into the host and is called, the page continues,
// and the block is lifted.
class TakeWinHandOver {
public:
    // The family's names: the blocking name, the count-up's interval and its two sounds.
    struct Names {
        std::string block;
        std::string timer;
        std::string slowSound;
        std::string fastSound;
    };

    // `pageShowCredits` is the page's own credit display.
    TakeWinHandOver(GameClient& host, Names names, std::function<void()> pageShowCredits);
    TakeWinHandOver(const TakeWinHandOver&) = delete;
    TakeWinHandOver& operator=(const TakeWinHandOver&) = delete;

    // What the page shows of the win still to count, on every tick of the count-up.
    using ShowWin = std::function<void(int remaining)>;

    // Takes `record`'s win of game `gameId`: on every tick `credits` shows the balance as
    // counted so far and `showWin` what remains; `done` runs once the count-up has ended
    // and the page's credit display is back (before the block is lifted).
    void start(int gameId, GameRecord& record, DisplayObject& credits, ShowWin showWin,
               std::function<void()> done);

    bool running() const { return counter_.running(); }
    const TakeWinCounter& counter() const { return counter_; }

private:
    GameClient& host_;
    Names names_;
    std::function<void()> pageShowCredits_;
    TakeWinCounter counter_;
};

}  // namespace corvana
