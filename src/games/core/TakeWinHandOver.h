#pragma once

#include <functional>
#include <string>

#include "shell/TakeWinCounter.h"

namespace corvana {

class GameClient;
class GameRecord;

// Taking a round's win, as both families do it: input blocked under the family's name,
// the host's credit display silenced, the record's win marked taken and moved out of the
// budget into the balance in one step (the account saves), then shown counting into the
// balance. At the end the page's own credit display goes back into the host and is
// called, the page continues, and the block is lifted.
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

    // Takes `record`'s win; `show` runs on every tick of the count-up, `done` once it has
    // ended and the page's credit display is back (before the block is lifted).
    void start(GameRecord& record, TakeWinCounter::Show show, std::function<void()> done);

    bool running() const { return counter_.running(); }
    const TakeWinCounter& counter() const { return counter_; }

private:
    GameClient& host_;
    Names names_;
    std::function<void()> pageShowCredits_;
    TakeWinCounter counter_;
};

}  // namespace corvana
