#pragma once

#include <array>
#include <functional>

#include "platform/DisplayObject.h"

namespace corvana {

class IntervalsHolder;
class NineLineMath;

// The three small reels of game 55's bonus spins: two symbol elements each,
// one shown at y = 0 and one waiting above at y = -100. A spin starts them
// together and stops reel k on its symbol after 26 + 4k ticks of 40 ms, with
// fillers that never repeat the symbol before them and a small bounce.
class SorvettaBonusReels {
public:
    static constexpr int reelCount = 3;
    static constexpr int bonusSlotDeltaX = 9;
    static constexpr int slotSize = 100;
    static constexpr int tickMs = 40;
    // The main reels' stop counters plus 20.
    static constexpr std::array<int, reelCount> stopSpinArray{21, 25, 29};
    static constexpr std::array<int, 2> spinReverseArray{2, -2};

    SorvettaBonusReels(DisplayObject& layer, const NineLineMath& math, IntervalsHolder& timers);
    ~SorvettaBonusReels();
    SorvettaBonusReels(const SorvettaBonusReels&) = delete;
    SorvettaBonusReels& operator=(const SorvettaBonusReels&) = delete;

    // Each reel shows a symbol drawn directly, with another one above it.
    void build();
    // Spins towards `stops` ("BonusSpinAnimation", 40 ms); onStopped runs when reel 2 has ended.
    void spin(const std::array<int, reelCount>& stops, std::function<void()> onStopped = {});
    bool running() const { return running_; }
    // The symbol reel k shows in its window (-1 when none stands there).
    int shownSymbol(int reel) const;
    // Whether reel k moved on the last tick.
    bool moving(int reel) const { return counters_[reel] > -5 || bounceSteps_[reel] < 2; }
    // Removes the reels' elements from the layer.
    void remove();

private:
    void tick();
    void show(int reel, int k, int symbol);
    void place(int reel, int k, int y);
    int enteringSymbol(int reel, int counter);

    DisplayObject& layer_;
    const NineLineMath& math_;
    IntervalsHolder& timers_;
    std::array<std::array<DisplayPtr, 2>, reelCount> elements_{};
    std::array<std::array<int, 2>, reelCount> ys_{};
    std::array<std::array<int, 2>, reelCount> symbols_{};
    // The newest symbol on each reel's strip; a filler never repeats it.
    std::array<int, reelCount> current_{};
    std::array<int, reelCount> stops_{};
    std::array<int, reelCount> counters_{-5, -5, -5};
    std::array<int, reelCount> bounceSteps_{2, 2, 2};
    bool running_ = false;
    std::function<void()> onStopped_;
};

}  // namespace corvana
