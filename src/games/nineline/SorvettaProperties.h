#pragma once

#include <functional>
#include <utility>

#include "games/nineline/NineLineProperties.h"

namespace corvana {

// The round state of game 55 and its bonus spins.
class SorvettaProperties : public NineLineProperties {
public:
    explicit SorvettaProperties(std::function<void()> saveHook)
        : NineLineProperties(std::move(saveHook), NineLineMath::sorvetta()) {}

    // Bonus games still to play.
    int bonusGames = 0;

    // Three, four or five bonus symbols give one, two or three bonus games.
    void setBonusSymbols(int count) override {
        NineLineProperties::setBonusSymbols(count);
        if (bonus) bonusGames = count - 2;
    }

    void resetRound() override {
        NineLineProperties::resetRound();
        bonusGames = 0;
    }
};

}  // namespace corvana
