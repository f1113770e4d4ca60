#pragma once

#include <functional>
#include <string>

#include "history/StoredRound.h"
#include "platform/DisplayObject.h"

namespace corvana {

class GamePage;
class GameRecord;

// A gamble on a round's win, as both families hand it over: the family's gamble element
// made on the page's "gamble_layer_mc" while the gamble is open; every step stored in the
// round log with the win before and after it (the round closed there when the step lost
// the win) and shown only once it is stored; and back to the round, where a lost win
// waits for a spin and a kept one goes to the family's take. The family draws the steps,
// shows them and says where the round goes back to.
class GambleHandOver {
public:
    // Where the round goes when the gamble is left.
    struct Returns {
        std::function<void()> waitForSpin;  // the win was lost
        std::function<void()> takeWin;      // a win is kept
    };

    GambleHandOver(GamePage& page, int gameId, const GameRecord& record, Returns returns);
    GambleHandOver(const GambleHandOver&) = delete;
    GambleHandOver& operator=(const GambleHandOver&) = delete;

    // Makes the gamble element of `className` on the gamble layer (an open one goes first).
    DisplayObject& open(const std::string& className);
    // Removes the gamble element.
    void close();
    bool isOpen() const { return view_ != nullptr; }
    // The gamble element; nullptr while the gamble is closed.
    DisplayObject* view() const { return view_.get(); }

    // The win the next step puts at stake: read it before the family's draw changes it.
    int stake() const;
    // Stores the step the family's draw has just decided, from the win `before` to the
    // record's win now; `show` runs once the step is on the disk.
    void storeStep(StoredGambleStep::Choice what, int before, std::function<void()> show);

    // Back to the round, by what the record's win is now.
    void handBack() const;

private:
    GamePage& page_;
    int gameId_;
    const GameRecord& record_;
    Returns returns_;
    DisplayPtr view_;
};

}  // namespace corvana
