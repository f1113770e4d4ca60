/*
 * Runs a bonus round with a single pick between two closed sides, on a screen of its own. Opening
 * it resets the picture and ends by putting the page in status 5, the only status in which onInput
 * acts. A pick leaves that status, draws the multiplier, logs it and hands the reveal to
 * afterStored. The reveal starts a timeout, which closes the screen and gives control back to the
 * page.
 */
#include "games/nineline/QuillonExtraBonus.h"

#include "account/Terminal.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/QuillonGame.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {
constexpr const char* kRemoveTimer = "RemoveExtraBonus";
constexpr int kSideStatus = 5;
constexpr int kLeftIndex = 2;
constexpr int kRightIndex = 6;
// States of a side.
constexpr int kClosed = 1;
constexpr int kPrize = 2;
constexpr int kEmpty = 3;

const char* sideName(int side) {
    return side == 0 ? "side_left_mc" : "side_right_mc";
}
}  // namespace

QuillonExtraBonus::QuillonExtraBonus(QuillonGame& page)
    : page_(page), screen_(page, "QuillonExtraBonus") {}

QuillonProperties& QuillonExtraBonus::record() const {
    return page_.quillonRecord();
}

// Only the click handlers depend on open() returning true. The rest runs on each call, so a
// repeated call shows both sides closed again and reopens the choice.
void QuillonExtraBonus::initExtraBonus() {
    if (screen_.open()) {
        screen_.sendOnClick(screen_.element("side_left_mc"), kLeftIndex);
        screen_.sendOnClick(screen_.element("side_right_mc"), kRightIndex);
    }
    screen_.showTotals();
    page_.setLook(NineLineGame::Look::Hidden);
    for (int side = 0; side < 2; ++side) {
        DisplayObject& element = screen_.element(sideName(side));
        element.setVisible(true);
        element.gotoAndStop(kClosed);
    }
    DisplayObject& eyes = screen_.element("side_right_mc/eyes_mc");
    eyes.gotoAndPlay(eyes.totalFrames() / 2 + 1);
    DisplayObject& waves = screen_.element("side_right_mc/waves_mc");
    waves.gotoAndPlay(BonusScreen::randomFrame(waves));
    screen_.setText("total_win_txt", record().paid());
    SoundManager::initSimpleSound("SoundQNBonusExtraStart");
    page_.setGameStatus(kSideStatus);
}

void QuillonExtraBonus::onInput(int index) {
    if (page_.gameStatus() != kSideStatus) return;
    if (index == kLeftIndex) selectSide(0);
    if (index == kRightIndex) selectSide(1);
}

void QuillonExtraBonus::selectSide(int side) {
    // Leaving status 5 before the draw makes onInput drop a second press, so one opening gives one
    // draw.
    page_.setGameStatus(-1);
    const Terminal& t = screen_.terminal();
    // The result is fixed here; the callback below only shows the captured value.
    const int multiplier = NineLineBonusMath::chooseSide(record(), t.denomination, t.maxWin);
    page_.logBonusStep(BonusPick{"side", side, multiplier});
    // The side opens once the pick is stored.
    page_.afterStored([this, side, multiplier] {
        DisplayObject& chosen = screen_.element(sideName(side));
        chosen.gotoAndStop(multiplier == 0 ? kEmpty : kPrize);
        // The lookup follows gotoAndStop and may give null, so the text is set only where the
        // chosen state carries one.
        if (DisplayObject* multi = BonusScreen::carried(chosen, "multi_txt"))
            multi->setText(std::to_string(multiplier) + " X");
        screen_.element(sideName(1 - side)).setVisible(false);
        // The figure turns: its first state to the right, the one after the middle to the left.
        DisplayObject& figure = screen_.element("rol_mc");
        // With 20 frames the left side gives frame 11 and the right side frame 1.
        figure.gotoAndStop(side == 1 ? 1 : figure.totalFrames() / 2 + 1);
        SoundManager::initSimpleSound(multiplier == 0 ? "SoundQNBonusExtraLose"
                                                      : "SoundQNBonusExtraWin");
        screen_.setText("total_win_txt", record().paid());
        screen_.timers().addTimeout(kRemoveTimer, resultMs, [this] { finish(); });
    });
}

void QuillonExtraBonus::finish() {
    screen_.timers().removeTimeout(kRemoveTimer);
    screen_.close();
    page_.endBonus();
}

}  // namespace corvana
