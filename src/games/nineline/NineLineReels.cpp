/*
 * Sets up the shared ReelSet for the nine-line games by handing it their geometry, timer and sound
 * names and a source of filler symbols.
 */
#include "games/nineline/NineLineReels.h"

#include <utility>

namespace corvana {

namespace {
constexpr const char* kStopTimer = "StopSpinAnimation";
constexpr const char* kStopSound = "SoundKStopSpin";
}  // namespace

ReelGeometry NineLineReels::nineLineGeometry() {
    ReelGeometry g;
    g.slotWidth = 100;
    g.slotHeight = 100;
    g.slotDeltaX = 14;
    g.scrollStepY = spinStepY;
    g.stopScrollingArray = {1, 5, 9, 13, 17};
    g.scrollingReverseArray = {2, -2};
    return g;
}

NineLineReels::NineLineReels(DisplayObject& layer, std::string slotClass, const NineLineMath& math,
                             IntervalsHolder& timers)
    : ReelSet(layer, timers,
              {nineLineGeometry(), std::move(slotClass), kStopTimer, kStopSound,
               [&math](std::span<const int> avoid) {
                   // The engine is captured by reference, so it must outlive the reels.
                   return math.getRandomSlot(avoid, Draw::Direct);
               }}) {}

void NineLineReels::highlightBonus(int position) {
    // Position 7 is reel 2, row 1; without an element there, nothing happens.
    if (DisplayObject* el = elementAt(position / 3, position % 3))
        el->gotoAndStop(highlightedBonusState);
}

}  // namespace corvana
