#pragma once

#include <string>

#include "games/core/ReelSet.h"
#include "games/nineline/NineLineMath.h"

namespace corvana {

class IntervalsHolder;

// The reels of the nine-line games: the shared reel set with their geometry (a reel moves
// a whole row per tick, stops after 1, 5, 9, 13 and 17 recycles and bounces 2 units down
// and back), fillers from the game's own pool, and the highlighted bonus symbol.
class NineLineReels : public ReelSet {
public:
    static constexpr int highlightedBonusState = NineLineMath::bonusSlotIndex + 2;

    // Units a nine-line reel moves per tick of its stop sequence.
    static constexpr int spinStepY = 100;
    // The geometry every nine-line game shares.
    static ReelGeometry nineLineGeometry();

    // `layer` is slots_mc/slots_layer; `slotClass` the game's symbol artwork.
    NineLineReels(DisplayObject& layer, std::string slotClass, const NineLineMath& math,
                  IntervalsHolder& timers);

    // Shows the highlighted bonus symbol at the result position 3c + r.
    void highlightBonus(int position);
};

}  // namespace corvana
