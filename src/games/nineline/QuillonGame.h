#pragma once

#include <array>

#include "games/nineline/NineLineGame.h"
#include "games/nineline/QuillonProperties.h"

namespace corvana {

// Game 58: the pond with the frog and the jump bonus. Its gamble draws cards
// from weighted tables.
class QuillonGame : public NineLineGame {
public:
    static constexpr int id = 58;
    static constexpr int bonusActionMs = 600;
    // The jump bonus as the info pages present it.
    static constexpr int bonusJumpCount = 4;
    static constexpr int smallestJumpMultiplier = 1;
    static constexpr int largestJumpMultiplier = 50;
    static constexpr std::array<int, 5> extraBonusMultiArray{50, 100, 150, 200, 250};

    explicit QuillonGame(GameClient& host);

    QuillonProperties& quillonRecord() const;
    void setLook(Look look) override;

protected:
    std::vector<int> bonusMask() const override;
    bool* extraBonusFlag() override { return &quillonRecord().extraBonus; }
    void fillInfoPage(int page, DisplayObject& info) override;
};

}  // namespace corvana
