#include "games/nineline/NineLineProperties.h"

#include <utility>

#include "account/Common.h"

namespace corvana {

NineLineProperties::NineLineProperties(std::function<void()> saveHook, const NineLineMath& math)
    : GameRecord(std::move(saveHook)) {
    // The dealer card first, then the reels: both direct draws.
    gambleCard = Common::randRange(0, 51, Draw::Direct);
    slots = math.getRandomNullSlots();
}

void NineLineProperties::resetRound() {
    bonus = false;
    gambleStep = 0;
    isTaken = false;
}

}  // namespace corvana
