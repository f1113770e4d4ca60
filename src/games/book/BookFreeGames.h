#pragma once

namespace corvana {

class BookGame;
class InputInterface;
class IntervalsHolder;

// The presentation of one book game's free games, hooked into the shared round: the round
// awards, counts, draws, checks and pays the free games and shows their end; a game's
// free-game show gives the introduction and the way a free game's result comes onto the
// reels. A book game without one plays its free games as plain spins.
class BookFreeGames {
public:
    virtual ~BookFreeGames() = default;

    BookFreeGames(const BookFreeGames&) = delete;
    BookFreeGames& operator=(const BookFreeGames&) = delete;

    // After a win cycle that ended with three or more bonus symbols (a first award or a
    // retrigger): the introduction, which ends in waitForPress().
    virtual void showBonusWin() = 0;
    // The player's press in status 2 starts the free games; the round then starts the
    // next free game itself.
    virtual void startBonus() = 0;
    // A free game's result has just been drawn into the record. Returns true when the show
    // brings it onto the reels itself and then calls handToWinCheck(); false lets the
    // round roll the reels as in the base game.
    virtual bool presentFreeGame() = 0;

protected:
    explicit BookFreeGames(BookGame& page) : page_(page) {}

    BookGame& page() const { return page_; }
    IntervalsHolder& timers() const;
    InputInterface& input() const;
    // Autoplay set aside, status 2: any button starts the free games.
    void waitForPress();
    // The result is on the reels: the round's win check and cycle follow.
    void handToWinCheck();

private:
    BookGame& page_;
};

}  // namespace corvana
