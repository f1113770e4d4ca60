#pragma once

#include <string>

#include "games/book/BookGambleMath.h"
#include "games/core/GambleHandOver.h"
#include "games/core/SlideIn.h"
#include "platform/DisplayObject.h"
#include "platform/ScopedListener.h"

namespace corvana {

class BookGame;

// The book games' colour gamble on their page: the gamble element sliding in from the
// right, a guess of red or black by button or touch (BookGambleMath decides it under the
// budget), the card and the history of six cards shown, the pause after each card, and the
// hand-back to the round (a lost step waits for a spin, the fifth won step and the take
// count the win in). The element exists only while the gamble is open.
class BookGamble {
public:
    static constexpr int gambleAnnimationTotalFrames = 12;
    static constexpr int kSlideMs = 20;
    // Pause after a card is shown.
    static constexpr int kWaitContinueMs = 600;

    explicit BookGamble(BookGame& page);
    ~BookGamble();
    BookGamble(const BookGamble&) = delete;
    BookGamble& operator=(const BookGamble&) = delete;

    // Opens the gamble on the record's pending win (index 8 while a win waits).
    void showGamble();
    // Guesses a colour (index 2 red, index 6 black while the gamble waits).
    void selectCard(BookGambleMath::Colour choice);
    // Shows a stored step: the card, the stake and the win.
    // `stake`: the win the guess put at stake, said when it is lost.
    void showStep(const BookGambleMath::Step& step, int stake);
    // Takes the stake as it stands (index 7 while the gamble waits).
    void takeGambleWin();

    // The gamble element; nullptr while the gamble is closed.
    DisplayObject* view() const { return handOver_.view(); }
    // Whether the last step was won.
    bool gambleResult() const { return gambleResult_; }

private:
    std::string named(const char* suffix) const;
    DisplayObject& part(std::string_view path);
    void showIcons();
    void showStake();
    void continueGambleResult();
    void close();

    BookGame& page_;
    SlideIn slide_;
    GambleHandOver handOver_;
    ScopedListener red_;
    ScopedListener black_;
    bool gambleResult_ = false;
};

}  // namespace corvana
