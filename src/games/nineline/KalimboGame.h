#pragma once

#include <array>

#include "games/nineline/KalimboProperties.h"
#include "games/nineline/NineLineGame.h"

namespace corvana {

// Game 52: the jungle with the climber, whose hat follows the total bet, and
// the rope bonus. Cards are drawn uniformly in the gamble.
class KalimboGame : public NineLineGame {
public:
    static constexpr int id = 52;
    static constexpr int bonusActionMs = 8200;
    // The rope bonus as the info pages present it.
    static constexpr int bonusRopeCount = 5;
    static constexpr int largestRopeMultiplier = 50;
    static constexpr std::array<int, 5> extraBonusMultiArray{50, 100, 150, 200, 250};

    explicit KalimboGame(GameClient& host);

    KalimboProperties& kalimboRecord() const;
    void setLook(Look look) override;

protected:
    std::vector<int> bonusMask() const override;
    bool* extraBonusFlag() override { return &kalimboRecord().extraBonus; }
    void fillInfoPage(int page, DisplayObject& info) override;
    void onTotalBetShown() override;

private:
    void showHat(DisplayObject& climber);
};

}  // namespace corvana
