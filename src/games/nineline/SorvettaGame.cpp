/*
 * Sets up the sweets game on the shared nine-line page with its symbol names, configuration and
 * record, and passes the start of the bonus to an object that then plays the spins by itself.
 */
#include "games/nineline/SorvettaGame.h"

#include "account/Terminal.h"
#include "shell/GameClient.h"

namespace corvana {

const std::array<SymbolName, 9> SorvettaGame::symbolNames{{
    SymbolName{"Candy", "Конфета", "Bonbon"},
    SymbolName{"Cupcake", "Капкейк", "Cupcake"},
    SymbolName{"Donut", "Пончик", "Donut"},
    SymbolName{"Lollipop", "Леденец", "Lutscher"},
    SymbolName{"Ice cream", "Мороженое", "Eiscreme"},
    SymbolName{"Party cake", "Торт", "Partytorte"},
    SymbolName{"Wild sundae", "Пломбир-джокер", "Wild-Eisbecher"},
    SymbolName{"Golden crown", "Золотая корона", "Goldene Krone"},
    SymbolName{"Bonus tent", "Бонусный шатёр", "Bonuszelt"},
}};

namespace {

NineLineGame::Config sorvettaConfig() {
    NineLineGame::Config c;
    c.gameId = SorvettaGame::id;
    c.pageClass = "SorvettaGame";
    c.slotClass = "SorvettaSlot";
    c.infoClass = "SorvettaInfo";
    c.gambleClass = "SorvettaGamble";
    c.cardDraws = DealerGambleMath::Draws::Weighted;
    c.gambleFigure = false;
    c.bonusOpenSound = "SoundSVBonusStart";
    return c;
}

}  // namespace

// The terminal must hold a SorvettaProperties record under this id. start() waits until the bonus
// object exists, because startBonus uses it without a check.
SorvettaGame::SorvettaGame(GameClient& host)
    : NineLineGame(host, *host.terminal().gameRecord<SorvettaProperties>(id),
                   NineLineMath::sorvetta(), sorvettaConfig()),
      bonus_(std::make_unique<SorvettaBonus>(*this)) {
    start();
}

SorvettaGame::~SorvettaGame() = default;

// The bonus spins; autoplay goes on through them.
void SorvettaGame::startBonus() {
    bonus_->initBonus();
}

// The cast relies on the constructor giving the base class a record of this type.
SorvettaProperties& SorvettaGame::sorvettaRecord() const {
    return static_cast<SorvettaProperties&>(record());
}

}  // namespace corvana
