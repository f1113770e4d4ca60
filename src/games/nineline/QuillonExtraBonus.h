#pragma once

#include "games/nineline/BonusScreen.h"

namespace corvana {

class QuillonGame;
class QuillonProperties;

// The side bonus of game 58 after four landings: the player chooses the
// left side (button 2 or a touch on it) or the right side (button 6 or a
// touch); it holds 50 to 250 total bets or nothing, drawn under the budget.
// The result stays on screen for 3000 ms, then the win is taken.
//
// Page status 5 while a side may be chosen, -1 afterwards.
class QuillonExtraBonus {
public:
    static constexpr int resultMs = 3000;

    explicit QuillonExtraBonus(QuillonGame& page);

    // Opens the side bonus (after the fourth landing, or on a rebuilt page).
    void initExtraBonus();
    // Index 2 chooses the left side, 6 the right one (status 5).
    void onInput(int index);

    bool isOpen() const { return screen_.isOpen(); }
    BonusScreen& screen() { return screen_; }

private:
    QuillonProperties& record() const;
    void selectSide(int side);
    void finish();

    QuillonGame& page_;
    BonusScreen screen_;
};

}  // namespace corvana
