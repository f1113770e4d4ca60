/*
 * Keeps a fixed-length suit history, filled by random draws and shifted one place per accepted
 * card.
 */
#include "account/GambleBonusProperties.h"

#include <algorithm>
#include <string>

#include "account/Common.h"
#include "platform/DebugLog.h"

namespace corvana {

GambleBonusProperties::GambleBonusProperties() {
    for (int& suit : gambleIcons) suit = Common::randRange(0, kSuitCount - 1, Draw::Direct);
}

void GambleBonusProperties::addCard(int suit) {
    if (suit < 0 || suit >= kSuitCount) {
        debug::line("GambleBonusProperties: " + std::to_string(suit) +
                    " is not a suit; the history is kept as it was");
        return;
    }
    // Rotating through reverse iterators shifts towards the back: 0,1,2,3 becomes 3,0,1,2, and the
    // oldest suit, now in front, is overwritten.
    std::rotate(gambleIcons.rbegin(), gambleIcons.rbegin() + 1, gambleIcons.rend());
    gambleIcons.front() = suit;
}

}  // namespace corvana
