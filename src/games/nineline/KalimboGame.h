#pragma once

#include <array>
#include <memory>

#include "games/nineline/KalimboBonus.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/NineLineGame.h"
#include "shell/GameRegistry.h"

namespace corvana {

// Game 52: the jungle with the climber, whose hat follows the total bet, and
// the rope bonus. Cards are drawn uniformly in the gamble.
class KalimboGame : public NineLineGame {
public:
    static constexpr int id = 52;
    // The reel symbols by number, as players read them.
    static const std::array<SymbolName, 9> symbolNames;
    static constexpr int bonusActionMs = 8200;
    // The rope bonus as the info pages present it.
    static constexpr int bonusRopeCount = NineLineBonusMath::ropeCount;
    static constexpr int largestRopeMultiplier = NineLineBonusMath::largestMultiplier;
    static constexpr std::array<int, 5> extraBonusMultiArray =
        NineLineBonusMath::extraBonusMultiArray;

    explicit KalimboGame(GameClient& host);

    ~KalimboGame() override;

    KalimboProperties& kalimboRecord() const;
    void setLook(Look look) override;
    KalimboBonus& bonus() { return *bonus_; }

protected:
    std::vector<int> bonusIndices() const override;
    bool* extraBonusFlag() override { return &kalimboRecord().extraBonus; }
    void fillInfoPage(int page, DisplayObject& info) override;
    void onTotalBetShown() override;
    void startBonus() override;
    void startExtraBonus() override;
    void onBonusInput(int index) override;

private:
    void showHat(DisplayObject& climber);

    std::unique_ptr<KalimboBonus> bonus_;
};

}  // namespace corvana
