#pragma once

#include <array>
#include <string>

#include "games/book/BookFreeGames.h"
#include "games/book/MaskedReveal.h"
#include "platform/DisplayObject.h"

namespace corvana {

// Game 32's free games: the introduction (a first award or a retrigger), each free game's
// result put on the reels at once under fifteen masks that open one by one along the
// diagonals with a sound for each bonus symbol that can still count. The round pays every
// free-game win three times and shows the bonus total at the end.
class TirvaneFreeGames : public BookFreeGames {
public:
    // The introduction before the page waits for the press.
    static constexpr int waitShowBonusTimeout = 5500;
    // The bonus total shown at the end.
    static constexpr int waitHideBonusTimeout = 3700;

    explicit TirvaneFreeGames(BookGame& page);
    ~TirvaneFreeGames() override;

    void showBonusWin() override;
    void startBonus() override;
    bool presentFreeGame() override;
    void resumeBonus() override;

    // The next reveal step, 0 to 15.
    int bonusSpinIndex() const { return bonusSpinIndex_; }
    // Per reveal step, "" or the sound name without its "Sound" prefix.
    const std::array<std::string, MaskedReveal::stepCount>& bonusSpinSounds() const {
        return bonusSpinSounds_;
    }
    // The mask over position 3 x reel + row, or null once it is removed.
    DisplayObject* maskAt(int position) const { return bonusSlotsMasksMc_[position].get(); }

private:
    void layMasks();
    void removeMasks();
    void endBonusSpin();
    void hideMask(int step);
    void hideRunningBonus() override;

    std::array<DisplayPtr, MaskedReveal::stepCount> bonusSlotsMasksMc_{};
    std::array<std::string, MaskedReveal::stepCount> bonusSpinSounds_{};
    int bonusSpinIndex_ = 0;
};

}  // namespace corvana
