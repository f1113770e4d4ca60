#pragma once

#include <array>
#include <string>

#include "games/book/BookMath.h"

namespace corvana {

// The timing and sounds of game 32's free-game reveal: fifteen masks over the
// drawn result open one per step along the diagonals (reel + row = 0, 1, ...,
// 6, each from the leftmost reel), a revealed bonus symbol that can still
// count sounds shortly after its step, and the win check follows the last
// mask. Pure: the page runs it on its named timers.
class MaskedReveal {
public:
    static constexpr int stepCount = 15;
    // The positions (3 x reel + row) in reveal order.
    static constexpr std::array<int, stepCount> bonusSpinOrder{0, 1, 3,  2,  4,  6,  5, 7,
                                                               9, 8, 10, 12, 11, 13, 14};
    // Between two steps, the first one this long after the draw; also from the
    // last mask's removal to the win check.
    static constexpr int bonusSpinEndInterval = 250;
    // From a step to its bonus symbol's sound.
    static constexpr int bonusSpinSoundInterval = 200;
    // From a step to the removal of its mask.
    static constexpr int bonusSpinMaskHideInterval = 450;
    // Added to the mask's time at the last step of a diagonal but the final one.
    static constexpr int bonusSpinDeltaInterval = 200;

    // Whether step k (0..14) ends a diagonal that another follows: 0, 2, 5, 8, 11, 13.
    static bool endsDiagonal(int step);
    // From step k to the removal of its mask: 450 ms, or 650 ms at a diagonal's end.
    static int maskHideDelay(int step);
    // From the draw to the win check: the last step at 15 x 250 ms, its mask
    // 450 ms later, the check 250 ms after that.
    static constexpr int winCheckDelay() {
        return stepCount * bonusSpinEndInterval + bonusSpinMaskHideInterval + bonusSpinEndInterval;
    }
    // The state a mask's blinking lights start at, 1, 3 or 5, so that
    // neighbouring masks blink out of step. Position 0..14.
    static int lightsStartState(int position);

    // Per step, the sound asset name without its "Sound" prefix ("TRVBonusSlot"
    // and the count of bonus symbols revealed so far, this one included), or
    // "" when the step is silent: a step sounds only for a bonus symbol that can
    // still help to three. `bonusSymbol` is the game's bonus symbol.
    static std::array<std::string, stepCount> stepSounds(const BookSlots& slots, int bonusSymbol);
};

}  // namespace corvana
