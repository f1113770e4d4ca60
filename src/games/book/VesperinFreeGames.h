#pragma once

#include <string>

#include "games/book/BookFreeGames.h"
#include "games/core/FramePlayback.h"

namespace corvana {

class DisplayObject;

// Game 48's free games: the introduction of a first award (the books lit, the frame turning
// to its night look, the book opening, symbols flipping on its page until the expanding
// symbol drawn at the trigger shows, the book moving aside with that symbol and its pays),
// the short message of a retrigger, and the bonus look a page resumes with. The free games
// themselves roll like base spins; the round shows the expanding symbol's action.
class VesperinFreeGames : public BookFreeGames {
public:
    // The books and the frame change before the book opens.
    static constexpr int bookAnimationTimeout = 10500;
    // The book's state once it is fully open.
    static constexpr int bookOpenedFrame = 50;
    // Symbols flipping on the book's page before the expanding symbol shows.
    static constexpr int symbolAnimationTimeout = 4000;
    // The pause before the page waits for the press.
    static constexpr int waitBonusTimeout = 2500;
    // The bonus total shown at the end.
    static constexpr int waitHideBonusTimeout = 6400;

    explicit VesperinFreeGames(BookGame& page);
    ~VesperinFreeGames() override;

    void showBonusWin() override;
    void startBonus() override;
    bool presentFreeGame() override { return false; }
    void resumeBonus() override;

private:
    DisplayObject& book() const;
    DisplayObject* frame() const;
    void openBook();
    void bookOpened();
    void selectSymbol();
    // The book at the side shows the expanding symbol and its pays at the current bet.
    void showChosenSymbol();
    void waitBonus();
    void restoreBaseLook() override;

    FramePlayback bookPlayback_;
};

}  // namespace corvana
