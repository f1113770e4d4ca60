#pragma once

#include <array>
#include <memory>
#include <vector>

#include "games/nineline/BonusScreen.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/SorvettaBonusReels.h"

namespace corvana {

class SorvettaGame;
class SorvettaProperties;

// The bonus spins of game 55, which play by themselves: a light runs twice
// round a ring of 26 fields and on to its target while three small reels
// spin and stop; each reel showing the symbol under the light pays that
// symbol's multiplier of the total bet. A light stopping on an exit uses up
// one bonus game; after the last one the win is taken. Autoplay goes on
// through the bonus. The page stays in status -1 throughout.
class SorvettaBonus {
public:
    static constexpr int startMs = 500;
    static constexpr int showWinMs = 1000;
    static constexpr int countStepMs = 60;
    static constexpr int endMs = 1000;

    explicit SorvettaBonus(SorvettaGame& page);
    ~SorvettaBonus();

    // Opens the bonus screen (after the bonus start sound, or on a rebuilt page).
    void initBonus();

    bool isOpen() const { return screen_.isOpen(); }
    BonusScreen& screen() { return screen_; }
    SorvettaBonusReels* reels() { return reels_.get(); }
    // The light's field and the current spin, for tests and diagnostics.
    int currentBonusSlotIndex() const { return currentBonusSlotIndex_; }
    const NineLineBonusMath::BonusSpin& currentSpin() const { return spin_; }
    const std::vector<int>& delays() const { return delays_; }

private:
    SorvettaProperties& record() const;
    void restartBonus();
    void lightStep();
    void lightStopped();
    void countStep();
    void finish();

    SorvettaGame& page_;
    BonusScreen screen_;
    std::unique_ptr<SorvettaBonusReels> reels_;
    int currentBonusSlotIndex_ = 0;
    NineLineBonusMath::BonusSpin spin_;
    std::vector<int> delays_;
    // Per reel the multiplier still to count into the total.
    std::array<int, NineLineBonusMath::bonusReelCount> toCount_{};
};

}  // namespace corvana
