#pragma once

#include <array>
#include <functional>
#include <utility>

#include "games/nineline/NineLineProperties.h"

namespace corvana {

// The round state of game 52 and its rope bonus.
class KalimboProperties : public NineLineProperties {
public:
    explicit KalimboProperties(std::function<void()> saveHook)
        : NineLineProperties(std::move(saveHook), NineLineMath::kalimbo()) {}

    // Per rope: -1 not chosen yet, 0 lost, m > 0 the multiplier won.
    std::array<int, 5> bonusRopes{-1, -1, -1, -1, -1};
    bool extraBonus = false;

    void resetRound() override {
        NineLineProperties::resetRound();
        bonusRopes.fill(-1);
        extraBonus = false;
    }
};

}  // namespace corvana
