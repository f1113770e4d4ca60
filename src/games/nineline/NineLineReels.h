#pragma once

#include <array>
#include <functional>
#include <string>

#include "games/nineline/NineLineMath.h"
#include "platform/DisplayObject.h"

namespace corvana {

class IntervalsHolder;

// The five reels of a nine-line game: four symbol elements per reel, one
// waiting above the window and three showing rows 0 to 2, and the stop
// sequence that brings a drawn result into view reel by reel on a 40 ms
// interval, with fillers that keep every reel showing three different
// symbols, a landing sound per reel and a small bounce.
//
// Positions are whole numbers kept here; an element is found by its exact y
// (300 for the wrap, 100 x row for a row), so they never drift.
class NineLineReels {
public:
    static constexpr int slotHeight = 100;
    static constexpr int slotWidth = 100;
    static constexpr int slotDeltaX = 14;
    static constexpr int spinStepY = 100;
    static constexpr int tickMs = 40;
    static constexpr std::array<int, 5> stopSpinArray{1, 5, 9, 13, 17};
    static constexpr std::array<int, 2> spinReverseArray{2, -2};
    static constexpr int elementsPerReel = 4;
    static constexpr int wrapY = 3 * slotHeight;  // just below the window
    static constexpr int highlightedBonusState = NineLineMath::bonusSlotIndex + 2;

    // `layer` is slots_mc/slots_layer; `slotClass` the game's symbol artwork.
    NineLineReels(DisplayObject& layer, std::string slotClass, const NineLineMath& math,
                  IntervalsHolder& timers);
    ~NineLineReels();
    NineLineReels(const NineLineReels&) = delete;
    NineLineReels& operator=(const NineLineReels&) = delete;

    // Shows `slots` in rows 0 to 2 with a hidden symbol above each reel.
    void build(const NineLineSlots& slots);
    // Runs the stop sequence towards `result` ("StopSpinAnimation", 40 ms);
    // onStopped runs after reel 4's bounce.
    void startStopSequence(const NineLineSlots& result, std::function<void()> onStopped);
    bool running() const { return running_; }

    // The element of reel c showing row r (0..2), nullptr when none stands there.
    DisplayObject* elementAt(int reel, int row) const;
    // The symbol shown at reel c, row r (-1 when none stands there).
    int symbolAt(int reel, int row) const;
    // Shows the highlighted bonus symbol at the result position 3c + r.
    void highlightBonus(int position);
    // All elements of reel c, in creation order (tests, diagnostics).
    const std::array<DisplayPtr, elementsPerReel>& reelElements(int reel) const {
        return elements_[reel];
    }

private:
    void tick();
    void place(int reel, int k, int y);
    void show(int reel, int k, int symbol);
    int enteringSymbol(int reel, int counter);

    DisplayObject& layer_;
    std::string slotClass_;
    const NineLineMath& math_;
    IntervalsHolder& timers_;
    std::array<std::array<DisplayPtr, elementsPerReel>, 5> elements_{};
    std::array<std::array<int, elementsPerReel>, 5> ys_{};
    std::array<std::array<int, elementsPerReel>, 5> symbols_{};
    // Per reel the last three symbols that entered, newest first (entry 3c + i);
    // only used to choose fillers.
    NineLineSlots remembered_{};
    NineLineSlots result_{};
    std::array<int, 5> counters_{};
    std::array<int, 5> bounceSteps_{};
    bool running_ = false;
    std::function<void()> onStopped_;
};

}  // namespace corvana
