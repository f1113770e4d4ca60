#pragma once

#include <array>
#include <memory>

#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/NineLineGame.h"
#include "games/nineline/QuillonBonus.h"
#include "games/nineline/QuillonExtraBonus.h"
#include "games/nineline/QuillonProperties.h"
#include "shell/GameRegistry.h"

namespace corvana {

// Game 58: the pond with the frog and the jump bonus. Its gamble draws cards
// from weighted tables.
class QuillonGame : public NineLineGame {
public:
    static constexpr int id = 58;
    // The reel symbols by number, as players read them.
    static const std::array<SymbolName, 9> symbolNames;
    static constexpr int bonusActionMs = 600;
    // The jump bonus as the info pages present it.
    static constexpr int bonusJumpCount = NineLineBonusMath::jumpCount;
    static constexpr int smallestJumpMultiplier = NineLineBonusMath::smallestMultiplier;
    static constexpr int largestJumpMultiplier = NineLineBonusMath::largestMultiplier;
    static constexpr std::array<int, 5> extraBonusMultiArray =
        NineLineBonusMath::extraBonusMultiArray;

    explicit QuillonGame(GameClient& host);
    ~QuillonGame() override;

    QuillonProperties& quillonRecord() const;
    void setLook(Look look) override;
    QuillonBonus& bonus() { return *bonus_; }
    QuillonExtraBonus& extraBonus() { return *extraBonus_; }

protected:
    std::vector<int> bonusIndices() const override;
    // Points into the live record, so a write through it changes the round state itself.
    bool* extraBonusFlag() override { return &quillonRecord().extraBonus; }
    void fillInfoPage(int page, DisplayObject& info) override;
    void startBonus() override;
    void startExtraBonus() override;
    void onBonusInput(int index) override;

private:
    // Must stay declared before bonus_: members are built in this order, and bonus_ takes a
    // reference to this object.
    std::unique_ptr<QuillonExtraBonus> extraBonus_;
    std::unique_ptr<QuillonBonus> bonus_;
};

}  // namespace corvana
