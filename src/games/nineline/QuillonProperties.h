#pragma once

#include <array>
#include <functional>
#include <utility>

#include "games/nineline/NineLineProperties.h"

namespace corvana {

// The round state of game 58 and its jump bonus.
class QuillonProperties : public NineLineProperties {
public:
    explicit QuillonProperties(std::function<void()> saveHook)
        : NineLineProperties(std::move(saveHook), NineLineMath::quillon()) {}

    // Per jump: -1 not made yet, 0 lost, m > 0 the multiplier won.
    std::array<int, 4> bonusFrogs{-1, -1, -1, -1};
    // The column (0..4) each jump was made from.
    std::array<int, 4> bonusSelectors{-1, -1, -1, -1};
    bool extraBonus = false;

    void resetRound() override {
        NineLineProperties::resetRound();
        bonusFrogs.fill(-1);
        bonusSelectors.fill(-1);
        extraBonus = false;
    }
};

}  // namespace corvana
