#include "account/GambleBonusProperties.h"

#include "platform/Platform.h"
#include "platform/Random.h"

namespace corvana {

GambleBonusProperties::GambleBonusProperties() {
    RandomSource* random = Platform::current().random;
    for (int& suit : gambleIcons) {
        const int drawn = random ? static_cast<int>(random->next() * 4) : 0;
        suit = drawn > 3 ? 3 : drawn;
    }
}

}  // namespace corvana
