/*
 * Works out by plain arithmetic when each reveal step's mask goes, where its lights start and
 * which steps sound, leaving display and timers to the caller.
 */
#include "games/book/MaskedReveal.h"

namespace corvana {

bool MaskedReveal::endsDiagonal(int step) {
    switch (step) {
        case 0:
        case 2:
        case 5:
        case 8:
        case 11:
        case 13:
            return true;
        default:
            return false;
    }
}

int MaskedReveal::maskHideDelay(int step) {
    // The extra 200 ms stays below the 250 ms between steps, so masks still go in step order: step
    // 2 runs at 750 and hides at 1400, step 3 runs at 1000 and hides at 1450.
    return bonusSpinMaskHideInterval + (endsDiagonal(step) ? bonusSpinDeltaInterval : 0);
}

int MaskedReveal::lightsStartState(int position) {
    const int reel = position / BookMath::rowCount;
    // One row or one reel further shifts the remainder by one, so neighbours differ: position 0
    // gives 1, position 3 gives 3, position 4 gives 5.
    return ((reel % 3 + position) % 3) * 2 + 1;
}

std::array<std::string, MaskedReveal::stepCount> MaskedReveal::stepSounds(const BookSlots& slots,
                                                                          int bonusSymbol) {
    std::array<std::string, stepCount> sounds{};
    int found = 0;  // bonus symbols revealed at earlier steps
    for (int k = 0; k < stepCount; ++k) {
        if (slots[bonusSpinOrder[k]] != bonusSymbol) continue;
        // The last reels' positions sound only while three can still be reached
        // from what the earlier steps revealed.
        bool audible = true;
        switch (k) {
            case 10:
            case 11:
                audible = found >= 1;
                break;
            case 12:
                // Positions 10 and 11 share reel 3, so a lone earlier symbol at 10 leaves this one
                // silent.
                audible = found >= 2 || (found == 1 && slots[10] != bonusSymbol);
                break;
            case 13:
                audible = false;
                break;
            case 14:
                audible = found >= 2;
                break;
            default:
                break;
        }
        if (audible) sounds[k] = "TRVBonusSlot" + std::to_string(found + 1);
        // Silent symbols are counted too, so a later name carries the full count.
        ++found;
    }
    return sounds;
}

}  // namespace corvana
