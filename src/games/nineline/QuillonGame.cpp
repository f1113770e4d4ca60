/*
 * Ties the shared nine-line page to the pond game by supplying its configuration, its record and
 * two bonus objects. The base class reaches the bonuses through the overrides here: the start
 * methods open a screen, and onBonusInput picks the receiver by page status. The jump bonus holds
 * a reference to the side bonus, so it can lead into it without going through this class.
 */
#include "games/nineline/QuillonGame.h"

#include <algorithm>

#include "account/Common.h"
#include "account/Terminal.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/PlayerTexts.h"

namespace corvana {

const std::array<SymbolName, 9> QuillonGame::symbolNames{{
    SymbolName{"Cattails", "Рогоз", "Rohrkolben"},
    SymbolName{"Snail", "Улитка", "Schnecke"},
    SymbolName{"Dragonfly", "Стрекоза", "Libelle"},
    SymbolName{"Goldfish", "Золотая рыбка", "Goldfisch"},
    SymbolName{"Water lily", "Кувшинка", "Seerose"},
    SymbolName{"Turtle", "Черепаха", "Schildkröte"},
    SymbolName{"Frog king", "Король лягушек", "Froschkönig"},
    SymbolName{"Pearl", "Жемчужина", "Perle"},
    SymbolName{"Lily bonus", "Бонус кувшинок", "Seerosen-Bonus"},
}};

namespace {

NineLineGame::Config quillonConfig() {
    NineLineGame::Config c;
    c.gameId = QuillonGame::id;
    c.pageClass = "QuillonGame";
    c.slotClass = "QuillonSlot";
    c.infoClass = "QuillonInfo";
    c.gambleClass = "QuillonGamble";
    c.cardDraws = DealerGambleMath::Draws::Weighted;
    c.gambleFigure = false;
    c.bonusActionSound = "SoundQNBonusSlot";
    c.bonusActionDelayMs = QuillonGame::bonusActionMs;
    return c;
}

}  // namespace

// The side bonus is declared before the jump bonus and so is built first, which makes the
// reference passed to the latter valid. start() comes last, when both objects exist and calls to
// virtual methods reach this class's overrides.
QuillonGame::QuillonGame(GameClient& host)
    : NineLineGame(host, *host.terminal().gameRecord<QuillonProperties>(id),
                   NineLineMath::quillon(), quillonConfig()),
      extraBonus_(std::make_unique<QuillonExtraBonus>(*this)),
      bonus_(std::make_unique<QuillonBonus>(*this, *extraBonus_)) {
    start();
}

QuillonGame::~QuillonGame() = default;

// The jump bonus and its side bonus.
void QuillonGame::startBonus() {
    bonus_->initBonus();
}
void QuillonGame::startExtraBonus() {
    extraBonus_->initExtraBonus();
}
void QuillonGame::onBonusInput(int index) {
    if (gameStatus() == 5)
        extraBonus_->onInput(index);
    else
        bonus_->onInput(index);
}

// The cast holds because the constructor hands the base class a QuillonProperties record.
QuillonProperties& QuillonGame::quillonRecord() const {
    return static_cast<QuillonProperties&>(record());
}

// Status 4: the jump.
std::vector<int> QuillonGame::bonusIndices() const {
    return {7};
}

// The frog waits (also for a bonus win) in state 1 and spins (also for a
// line win) in state 2.
void QuillonGame::setLook(Look look) {
    DisplayObject& frog = element("background_mc/frog_mc");
    // Hiding leaves the frame untouched; the next other look shows the frog again and sets its
    // frame.
    if (look == Look::Hidden) {
        frog.setVisible(false);
        return;
    }
    frog.setVisible(true);
    frog.gotoAndStop(look == Look::Spin || look == Look::LineWin ? 2 : 1);
}

void QuillonGame::fillInfoPage(int page, DisplayObject& info) {
    if (page != 4) return;
    const int extra = *std::max_element(extraBonusMultiArray.begin(), extraBonusMultiArray.end());
    // The best case is every jump at the largest multiplier plus the best side prize, on the last
    // entries of the line and bet tables, which must therefore be their largest. If a jump paid at
    // most 10, four jumps and a side prize of 250 would give 290 total bets. The cast makes the
    // products long long.
    const long long maximum =
        static_cast<long long>(largestJumpMultiplier * bonusJumpCount + extra) *
        korvel9Lines.back() * korvelBets.back();
    artElement(info, "maximum_win_txt").setText(std::to_string(maximum));
    artElement(info, "bonus_multi_txt")
        .setText(PlayerTexts::twoNumbers(smallestJumpMultiplier, largestJumpMultiplier));
    artElement(info, "bonus_extra_multi_txt").setText(std::to_string(extra));
}

}  // namespace corvana
