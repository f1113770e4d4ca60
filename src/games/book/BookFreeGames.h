#pragma once

#include <string>
#include <utility>

namespace corvana {

class BookGame;
class DisplayObject;
class InputInterface;
class IntervalsHolder;

// The presentation of one book game's free games, hooked into the shared round: the round
// awards, counts, draws, checks and pays the free games; a game's free-game show gives the
// introduction, the bonus look a page resumes with, and the way a free game's result comes
// onto the reels. The end display with the bonus total is the same for every book game.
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
    // A page built over a record with free games pending: the bonus look the introduction
    // leaves, before the press that continues with the next free game.
    virtual void resumeBonus() = 0;

    // After the last free game: the record leaves the bonus, the total shows on the main
    // bonus message for the game's end time, then it waits for take or gamble like any win
    // (taken at once in autoplay).
    void endBonus();

protected:
    // How long the bonus total shows at the end, and the sound it starts with.
    struct EndDisplay {
        int showsMs = 0;
        std::string sound;
    };

    BookFreeGames(BookGame& page, EndDisplay end) : page_(page), end_(std::move(end)) {}

    BookGame& page() const { return page_; }
    // A timer or blocking name of this page: the page's title word, then `suffix`.
    std::string named(const char* suffix) const;
    IntervalsHolder& timers() const;
    InputInterface& input() const;
    DisplayObject& mainMessage() const;
    // Every reel element now holding `symbol` plays `sequence` in its inner animation.
    void playOnReels(int symbol, const char* sequence);
    // The introduction begins: no input, the free-games message at its first state.
    void beginIntroduction();
    // The introduction is over: input back, the message blinking, autoplay set aside,
    // status 2: any button starts the free games.
    void waitForPress();
    // The result is on the reels: the round's win check and cycle follow.
    void handToWinCheck();
    // The end display has begun: the game hides what showed only while free games ran.
    virtual void hideRunningBonus() {}
    // The end display is over: the game's elements go back to the base game's look.
    virtual void restoreBaseLook() {}

private:
    void hideBonus();

    BookGame& page_;
    EndDisplay end_;
};

}  // namespace corvana
