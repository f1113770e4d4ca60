#include "account/GambleBonusProperties.h"

#include "account/Common.h"

namespace corvana {

GambleBonusProperties::GambleBonusProperties() {
    for (int& suit : gambleIcons) suit = Common::randRange(0, 3, Draw::Direct);
}

}  // namespace corvana
