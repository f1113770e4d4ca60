/*
 * Fits the shared nine-line game to game 52 by giving it the record, the mathematics and a
 * configuration, and by overriding its hooks. The bonus hooks pass straight on to KalimboBonus,
 * which works on the same record through kalimboRecord(). The rest keeps the background climber
 * and his hat in line with the page's look and total bet, and fills in the maximum win on an info
 * page.
 */
#include "games/nineline/KalimboGame.h"

#include <algorithm>

#include "account/Common.h"
#include "account/Terminal.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"

namespace corvana {

// Indexed by symbol number, so the order matters. Each entry gives the English, Russian and German
// name.
const std::array<SymbolName, 9> KalimboGame::symbolNames{{
    SymbolName{"Bananas", "Бананы", "Bananen"},
    SymbolName{"Coconut", "Кокос", "Kokosnuss"},
    SymbolName{"Pineapple", "Ананас", "Ananas"},
    SymbolName{"Compass", "Компас", "Kompass"},
    SymbolName{"Tiki mask", "Маска тики", "Tiki-Maske"},
    SymbolName{"Treasure", "Сокровище", "Schatz"},
    SymbolName{"Wild hat", "Шляпа-джокер", "Wild-Hut"},
    SymbolName{"Golden idol", "Золотой идол", "Goldenes Idol"},
    SymbolName{"Rope bonus", "Верёвки", "Seil-Bonus"},
}};

namespace {

NineLineGame::Config kalimboConfig() {
    NineLineGame::Config c;
    c.gameId = KalimboGame::id;
    c.pageClass = "KalimboGame";
    c.slotClass = "KalimboSlot";
    c.infoClass = "KalimboInfo";
    c.gambleClass = "KalimboGamble";
    c.cardDraws = DealerGambleMath::Draws::Uniform;
    c.gambleFigure = true;
    c.bonusActionSound = "SoundKABonusStart";
    c.bonusActionDelayMs = KalimboGame::bonusActionMs;
    return c;
}

}  // namespace

// The terminal must hold a KalimboProperties record for this id: the pointer is dereferenced
// unchecked.
KalimboGame::KalimboGame(GameClient& host)
    : NineLineGame(host, *host.terminal().gameRecord<KalimboProperties>(id),
                   NineLineMath::kalimbo(), kalimboConfig()),
      bonus_(std::make_unique<KalimboBonus>(*this)) {
    // Called here and not from the base constructor, where this class's overrides would not be
    // reached yet. By now bonus_ exists too, which the bonus hooks dereference.
    start();
}

KalimboGame::~KalimboGame() = default;

// The rope bonus and its extra bonus.
void KalimboGame::startBonus() {
    bonus_->initBonus();
}
void KalimboGame::startExtraBonus() {
    bonus_->initExtraBonus();
}
void KalimboGame::onBonusInput(int index) {
    bonus_->onInput(index);
}

KalimboProperties& KalimboGame::kalimboRecord() const {
    // Valid because the constructor hands the base a KalimboProperties record.
    return static_cast<KalimboProperties&>(record());
}

// Status 4: ropes 1 to 5.
std::vector<int> KalimboGame::bonusIndices() const {
    return {2, 3, 4, 5, 6};
}

void KalimboGame::setLook(Look look) {
    DisplayObject& climber = element("background_mc/climber_mc");
    if (look == Look::Hidden) {
        climber.setVisible(false);
        return;
    }
    climber.setVisible(true);
    switch (look) {
        case Look::Waiting:
            climber.gotoAndStop(1);
            break;
        case Look::Spin:
            climber.gotoAndStop(2);
            break;
        case Look::LineWin:
            climber.gotoAndStop(3);
            break;
        case Look::BonusWin:
            // The hat is part of the state here, 5 with it and 4 without, so showHat has nothing
            // to switch.
            climber.gotoAndStop(hatTest() ? 5 : 4);
            break;
        case Look::Hidden:
            break;
    }
    // Comes after the state change, because showHat decides by the current frame.
    showHat(climber);
}

// States 1 to 3 carry the hat; the waiting state also the hatted figure.
void KalimboGame::showHat(DisplayObject& climber) {
    const int state = climber.currentFrame();
    if (state <= 3) artElement(climber, "hat_mc").setVisible(hatTest());
    if (state == 1) artElement(climber, "hat_figure_mc").setVisible(hatTest());
}

void KalimboGame::onTotalBetShown() {
    DisplayObject& climber = element("background_mc/climber_mc");
    // A new total bet can change the hat test. Only the waiting climber is updated at once; the
    // other looks set the hat when they are shown.
    if (climber.currentFrame() == 1) showHat(climber);
}

void KalimboGame::fillInfoPage(int page, DisplayObject& info) {
    if (page != 5) return;
    const int extra = *std::max_element(extraBonusMultiArray.begin(), extraBonusMultiArray.end());
    // The largest multiplier on every rope plus the best frame, times the most lines and the
    // highest bet. back() takes the last entries, so both tables must end with their largest
    // value. The cast makes the products with lines and bet 64 bits wide.
    const long long maximum =
        static_cast<long long>(largestRopeMultiplier * bonusRopeCount + extra) *
        korvel9Lines.back() * korvelBets.back();
    artElement(info, "maximum_win_txt").setText(std::to_string(maximum));
}

}  // namespace corvana
