#pragma once

#include <array>

namespace corvana {

// The recent cards of the stand-alone gamble: four suit numbers (0..3),
// newest first. Not stored; every launch starts with four random suits.
class GambleBonusProperties {
public:
    GambleBonusProperties();

    std::array<int, 4> gambleIcons{};
};

}  // namespace corvana
