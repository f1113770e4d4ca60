#include "games/book/BookProperties.h"

#include <utility>

#include "account/Common.h"

namespace corvana {

BookProperties::BookProperties(std::function<void()> saveHook, const BookMath& math)
    : GameRecord(std::move(saveHook)) {
    // In declaration order, all direct: the reels, then the gamble cards.
    slots = math.getRandomNullSlots(-1);
    for (int& icon : gambleIcons) icon = Common::randRange(0, 3, Draw::Direct);
}

}  // namespace corvana
