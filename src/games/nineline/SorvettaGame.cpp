#include "games/nineline/SorvettaGame.h"

#include "account/Terminal.h"
#include "shell/GameClient.h"

namespace corvana {

namespace {

NineLineGame::Config sorvettaConfig() {
    NineLineGame::Config c;
    c.gameId = SorvettaGame::id;
    c.pageClass = "SorvettaGame";
    c.slotClass = "SorvettaSlot";
    c.infoClass = "SorvettaInfo";
    c.gambleClass = "SorvettaGamble";
    c.cardDraws = DealerGamble::Draws::Weighted;
    c.gambleFigure = false;
    c.bonusOpenSound = "SoundSVBonusStart";
    return c;
}

}  // namespace

SorvettaGame::SorvettaGame(GameClient& host)
    : NineLineGame(host, host.terminal().sorvettaProperties, NineLineMath::sorvetta(), sorvettaConfig()) {
    start();
}

SorvettaProperties& SorvettaGame::sorvettaRecord() const { return host_.terminal().sorvettaProperties; }

}  // namespace corvana
