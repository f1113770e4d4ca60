#pragma once

#include <array>
#include <memory>

#include "games/nineline/NineLineGame.h"
#include "games/nineline/SorvettaBonus.h"
#include "games/nineline/SorvettaProperties.h"
#include "shell/GameRegistry.h"

namespace corvana {

// Game 55: the carnival of sweets without a character; its bonus spins play
// by themselves (autoplay goes on through them). Its gamble draws cards from
// weighted tables.
class SorvettaGame : public NineLineGame {
public:
    static constexpr int id = 55;
    // The reel symbols by number, as players read them.
    static const std::array<SymbolName, 9> symbolNames;

    explicit SorvettaGame(GameClient& host);
    ~SorvettaGame() override;

    SorvettaProperties& sorvettaRecord() const;
    SorvettaBonus& bonus() { return *bonus_; }

protected:
    void startBonus() override;

private:
    std::unique_ptr<SorvettaBonus> bonus_;
};

}  // namespace corvana
