#pragma once

#include <array>

namespace corvana {

// The mathematics of the book games' colour gamble: one guess of a card's colour under
// the budget, the card that shows, and the history of the last six cards. The page
// animates a step; nothing here touches the screen.
//
// A card value is 0..3: 0 and 1 are red, 2 and 3 black (colour = value / 2); the value
// within a colour picks one of its two suits.
class BookGambleMath {
public:
    // The colour the player guesses.
    enum class Colour { Red = 0, Black = 1 };

    // Steps a win can be gambled at most.
    static constexpr int maxSteps = 5;
    // Cards the history holds, newest first.
    static constexpr int historySize = 6;
    using History = std::array<int, historySize>;

    // What one guess gives.
    struct Step {
        bool won = false;
        // The card that shows: of the chosen colour when won, of the other when lost.
        int card = 0;
        // The stake after the step: doubled when won, 0 when lost.
        int paid = 0;
    };

    static int colourOf(int card) { return card / 2; }

    // Guesses `choice` on a stake of `paid` chips. A step whose doubled stake the budget
    // cannot cover (or that a record's win could not hold) is lost without a draw;
    // otherwise it is won when randRange(1, 100), a pooled draw, is at most percentage / 2.
    // The card's suit within its colour is a direct draw.
    static Step guess(int paid, Colour choice, int denomination, double maxWin, double percentage);
    // Puts `card` first in the history and drops the oldest.
    static void remember(History& history, int card);
    // A history for a new record: six values drawn directly.
    static History freshHistory();

    // One step on a book game's record (its `paid`, `gamble` and `gambleIcons`): the step
    // counted, the guess made, the stake set through the saving setter, the card
    // remembered.
    template <class Record>
    static Step play(Record& record, Colour choice, int denomination, double maxWin,
                     double percentage) {
        record.gamble += 1;
        const Step step = guess(record.paid(), choice, denomination, maxWin, percentage);
        record.setPaid(step.paid);
        remember(record.gambleIcons, step.card);
        return step;
    }
};

}  // namespace corvana
