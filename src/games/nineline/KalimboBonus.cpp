/*
 * Plays the rope bonus and the extra bonus that may follow it. Each choice is drawn and written to
 * the record first, then stored, and only then animated, so the animations and counts merely let
 * the display catch up with a settled win. A rope's animation ends either in another choice or in
 * collectRopeWins, whose timed steps lead to initExtraBonus or finish. The extra bonus runs from
 * selectFrame through its own animation and countdown to finish. The page status tells onInput
 * which kind of choice is open.
 */
#include "games/nineline/KalimboBonus.h"

#include "account/Terminal.h"
#include "games/nineline/KalimboGame.h"
#include "games/nineline/NineLineBonusMath.h"
#include "shell/ArtLookup.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

constexpr const char* kCollectTimer = "CollectBonusRopeWin";
constexpr const char* kExtraResultTimer = "ShowExtraBonusResult";
constexpr int kRopeStatus = 4;
constexpr int kFrameStatus = 5;
// The frames share indices 2 and 6 with the first and last rope; the page status tells them apart.
constexpr int kLeftIndex = 2;
constexpr int kRightIndex = 6;

// States of the climber's rope animations.
constexpr int kWinState = 1;
// One is added when the hat was worn at the pick: a win plays state 1 or 2, a loss 3 or 4.
constexpr int kLossState = 3;
// States of the extra figure beyond waiting.
constexpr int kExtraLossState = 3;
// One is added here too while the hat is worn: a loss shows state 3 or 4, a win 5 or 6.
constexpr int kExtraWinState = 5;

// Ropes count from 0 in the code and from 1 in the artwork: rope 0 is rope_1_mc.
std::string ropeName(int rope) {
    return "rope_" + std::to_string(rope + 1) + "_mc";
}
std::string multiName(int rope) {
    return "multi_" + std::to_string(rope + 1) + "_txt";
}

}  // namespace

KalimboBonus::KalimboBonus(KalimboGame& page) : page_(page), screen_(page, "KalimboBonus") {}

KalimboProperties& KalimboBonus::record() const {
    return page_.kalimboRecord();
}

DisplayObject& KalimboBonus::rope(int rope) const {
    return screen_.element(ropeName(rope));
}
DisplayObject& KalimboBonus::multiText(int rope) const {
    return screen_.element(multiName(rope));
}
DisplayObject& KalimboBonus::frame(int side) const {
    return screen_.element(side == 0 ? "frame_left_mc" : "frame_right_mc");
}

void KalimboBonus::openScreen() {
    // The clicks are attached only when open() reports true, so the call from initExtraBonus after
    // the ropes doesn't attach them twice.
    if (screen_.open()) {
        for (int n = 0; n < NineLineBonusMath::ropeCount; ++n) screen_.sendOnClick(rope(n), n + 2);
        screen_.sendOnClick(frame(0), kLeftIndex);
        screen_.sendOnClick(frame(1), kRightIndex);
    }
    screen_.showTotals();
    page_.setLook(NineLineGame::Look::Hidden);
}

// The rope signs belong to the rope choice; the frames ask for their own prompt.
void KalimboBonus::showPrompt(Prompt prompt) {
    screen_.element("rope_signs_mc").setVisible(prompt == Prompt::Ropes);
    // The enum's values are the artwork's states, so they can't be renumbered freely.
    screen_.element("prompt_mc").gotoAndStop(static_cast<int>(prompt));
}

// ------------------------------------------------------------------ ropes

void KalimboBonus::initBonus() {
    if (page_.isAutoPlay()) page_.removeAutoPlay();
    openScreen();
    frame(0).setVisible(false);
    frame(1).setVisible(false);
    screen_.element("extra_mc").setVisible(false);
    showPrompt(Prompt::Ropes);

    const KalimboProperties& r = record();
    // The record's paid amount already holds the rope wins. With multipliers 3 and 5 and a total
    // bet of 20, the total is shown 160 lower until the count adds them.
    int won = 0;
    for (int n = 0; n < NineLineBonusMath::ropeCount; ++n) {
        // -1 is a rope not chosen yet, 0 a loss and a positive number the multiplier won. Only
        // unchosen ropes stay visible.
        const int m = r.bonusRopes[n];
        multiText(n).setText(m > 0 ? std::to_string(m) : "");
        DisplayObject& element = rope(n);
        element.setVisible(m == -1);
        // A random starting frame for each rope, so they need not move in step.
        element.gotoAndPlay(BonusScreen::randomFrame(element));
        if (m > 0) won += m;
    }
    // Rope wins are shown in the total only when they are collected.
    screen_.setText("total_win_txt", r.paid() - won * screen_.totalBet());
    screen_.element("climber_mc").setVisible(true);
    showIdleClimber();
    page_.setGameStatus(kRopeStatus);
}

// Goes from the outer element inwards, choosing each state before looking up what lies inside it.
// The figure rests on its last frame, whatever its length.
void KalimboBonus::showIdleClimber() {
    DisplayObject& climber = screen_.element("climber_mc");
    climber.gotoAndStop(1);
    DisplayObject& idle = screen_.element("climber_mc/idle_mc");
    idle.gotoAndStop(NineLineBonusMath::hatWorn(record()) ? 2 : 1);
    DisplayObject& figure = screen_.element("climber_mc/idle_mc/figure_mc");
    figure.gotoAndStop(figure.totalFrames());
}

void KalimboBonus::onInput(int index) {
    // Read once, so a rope pick that changes the status can't also be taken as a frame pick by the
    // second test.
    const int status = page_.gameStatus();
    if (status == kRopeStatus && index >= 2 && index <= 6) bonusSelectRope(index - 2);
    if (status == kFrameStatus && (index == kLeftIndex || index == kRightIndex))
        selectFrame(index == kLeftIndex ? 0 : 1);
}

void KalimboBonus::bonusSelectRope(int n) {
    // Read before the draw, since a loss can cost the hat, and the animation has to show the
    // climber as he was when he picked.
    hatBefore_ = NineLineBonusMath::hatWorn(record());
    // A rope chosen before does nothing.
    if (record().bonusRopes[n] != -1) return;
    // Set only after the check above, so touching a used rope leaves the choice open.
    page_.setGameStatus(-1);
    const Terminal& t = screen_.terminal();
    ropeMultiplier_ = NineLineBonusMath::chooseRope(record(), n, t.denomination, t.maxWin);
    page_.logBonusStep(BonusPick{"rope", n, ropeMultiplier_});
    chosenRope_ = n;
    // The climb starts once the pick is stored.
    page_.afterStored([this, n] {
        DisplayObject& climber = screen_.element("climber_mc");
        // State 1 is the idle climber, so ropes 0 to 4 are states 2 to 6.
        climber.gotoAndStop(n + 2);
        DisplayObject& animations = screen_.element("climber_mc/rope_anim_mc");
        animations.gotoAndStop((ropeMultiplier_ == 0 ? kLossState : kWinState) +
                               (hatBefore_ ? 1 : 0));
        rope(n).setVisible(false);
        // onRopeFrame relies on these flags to act once per animation, so they are reset before
        // playback starts.
        winSoundPlayed_ = false;
        lossSoundPlayed_ = false;
        itemSeen_ = false;
        itemState_ = -1;
        playback_.start(
            screen_.element("climber_mc/rope_anim_mc/anim_mc"),
            [this](int frame) { onRopeFrame(frame); }, [this] { onRopeAnimationEnd(); });
    });
}

// Runs on the animation's frames and looks for the element the artwork carries at that moment. On
// a win it is the multiplier text, filled on each frame that has it. On a loss it is a falling
// item, and its disappearance after being seen marks the hit.
void KalimboBonus::onRopeFrame(int) {
    DisplayObject& anim = screen_.element("climber_mc/rope_anim_mc/anim_mc");
    if (ropeMultiplier_ > 0) {
        if (DisplayObject* multi = BonusScreen::carried(anim, "multi_txt")) {
            if (!winSoundPlayed_) {
                SoundManager::initSimpleSound("SoundKABonusWin");
                winSoundPlayed_ = true;
            }
            multi->setText(std::to_string(ropeMultiplier_));
        }
        return;
    }
    if (DisplayObject* item = BonusScreen::carried(anim, "item_mc")) {
        // The item's look is drawn once and applied again on later frames, so it doesn't change as
        // it moves.
        if (itemState_ < 0) itemState_ = BonusScreen::randomFrame(*item);
        item->gotoAndStop(itemState_);
        itemSeen_ = true;
    } else if (itemSeen_ && !lossSoundPlayed_) {
        // The item has hit: the hat saved the bonus, or the climber falls.
        SoundManager::initSimpleSound(record().bonus ? "SoundKABash" : "SoundKAFall");
        lossSoundPlayed_ = true;
    }
}

void KalimboBonus::onRopeAnimationEnd() {
    if (ropeMultiplier_ > 0) multiText(chosenRope_).setText(std::to_string(ropeMultiplier_));
    // A loss is always heard, also when the artwork's item stays to the end.
    if (ropeMultiplier_ == 0 && !lossSoundPlayed_) {
        SoundManager::initSimpleSound(record().bonus ? "SoundKABash" : "SoundKAFall");
        lossSoundPlayed_ = true;
    }
    // The draw has already settled both flags. A cleared bonus means the climber fell, and a set
    // extraBonus means the ropes are finished; either one starts the count. Otherwise another rope
    // may be chosen.
    const KalimboProperties& r = record();
    if (!r.bonus || r.extraBonus)
        collectRopeWins();
    else
        page_.setGameStatus(kRopeStatus);
}

void KalimboBonus::collectRopeWins() {
    showIdleClimber();
    // A copy to count down, so the record keeps its multipliers.
    collecting_ = record().bonusRopes;
    int won = 0;
    for (int m : collecting_)
        if (m > 0) won += m;
    // Multipliers 3 and 5 at a total bet of 20 leave 160 credits to count, in eight steps.
    toCount_ = won * screen_.totalBet();
    screen_.timers().addTimeout(kCollectTimer, collectStepMs, [this] { collectStep(); });
}

// One total bet moves from the ropes, left to right, into the total.
void KalimboBonus::collectStep() {
    SoundManager::removeAllSounds();
    // Takes one from the first rope that still has something, then sets the timer for the next
    // step and returns. The code after the loop is reached only when all ropes are empty, which is
    // at once if nothing was won.
    for (int n = 0; n < NineLineBonusMath::ropeCount; ++n) {
        if (collecting_[n] <= 0) continue;
        const int bet = screen_.totalBet();
        // With 1000 paid and 160 still to count, the first step shows 860 and the eighth shows the
        // full 1000.
        screen_.setText("total_win_txt", record().paid() - toCount_ + bet);
        toCount_ -= bet;
        collecting_[n] -= 1;
        multiText(n).setText(std::to_string(collecting_[n]));
        SoundManager::initSimpleSound("SoundKAFall");
        screen_.timers().addTimeout(kCollectTimer, collectStepMs, [this] { collectStep(); });
        return;
    }
    screen_.timers().removeTimeout(kCollectTimer);
    if (record().extraBonus)
        initExtraBonus();
    else
        finish();
}

// ------------------------------------------------------------------ extra bonus

void KalimboBonus::initExtraBonus() {
    openScreen();
    for (int side = 0; side < 2; ++side) {
        DisplayObject& f = frame(side);
        f.setVisible(true);
        f.gotoAndStop(1);
        artElement(f, "frame_mc").gotoAndStop(1);
    }
    screen_.element("climber_mc").setVisible(false);
    for (int n = 0; n < NineLineBonusMath::ropeCount; ++n) {
        multiText(n).setText("");
        rope(n).setVisible(false);
    }
    showPrompt(Prompt::Frames);
    DisplayObject& figure = screen_.element("extra_mc");
    figure.setVisible(true);
    figure.gotoAndStop(NineLineBonusMath::hatWorn(record()) ? 2 : 1);
    // No rope win is held back here: they have been counted by now, and the frame's win isn't
    // drawn yet.
    screen_.setText("total_win_txt", record().paid());
    SoundManager::initBackgroundSound("SoundKABonusExtra");
    page_.setGameStatus(kFrameStatus);
}

void KalimboBonus::selectFrame(int side) {
    page_.setGameStatus(-1);
    const Terminal& t = screen_.terminal();
    // The side isn't passed to the draw; it only decides which frame is logged and animated.
    extraMultiplier_ = NineLineBonusMath::chooseExtraFrame(record(), t.denomination, t.maxWin);
    page_.logBonusStep(BonusPick{"frame", side, extraMultiplier_});
    chosenFrame_ = side;
    // The frame opens once the pick is stored.
    page_.afterStored([this, side] {
        DisplayObject& f = frame(side);
        // State 2 is the empty frame and state 1 the winning one. It is set before the inner
        // frame_mc is looked up for playback.
        f.gotoAndStop(extraMultiplier_ == 0 ? 2 : 1);
        SoundManager::initSimpleSound("SoundKABonusExtraOpen");
        // Passes the figure's present state back, so it keeps its hat or bare head and only turns.
        showExtraFigure(screen_.element("extra_mc").currentFrame());
        playback_.start(
            artElement(f, "frame_mc"), [this](int) { onExtraFrame(); },
            [this] { onExtraAnimationEnd(); });
    });
}

// The figure turns to the chosen frame: its first frame left, its last right.
void KalimboBonus::showExtraFigure(int state) {
    DisplayObject& figure = screen_.element("extra_mc");
    figure.gotoAndStop(state);
    DisplayObject& inner = screen_.element("extra_mc/figure_mc");
    inner.gotoAndStop(chosenFrame_ == 0 ? 1 : inner.totalFrames());
}

// Fills in the multiplier whenever the frame's animation carries its text, and does nothing on the
// other frames.
void KalimboBonus::onExtraFrame() {
    if (DisplayObject* multi =
            BonusScreen::carried(artElement(frame(chosenFrame_), "frame_mc"), "multi_txt"))
        multi->setText(std::to_string(extraMultiplier_));
}

void KalimboBonus::onExtraAnimationEnd() {
    // Once more for the frame the animation stopped on, which stays in view during the wait.
    onExtraFrame();
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound(extraMultiplier_ == 0 ? "SoundKABonusExtraLose"
                                                        : "SoundKABonusExtraWin");
    const int state = (extraMultiplier_ == 0 ? kExtraLossState : kExtraWinState) +
                      (NineLineBonusMath::hatWorn(record()) ? 1 : 0);
    showExtraFigure(state);
    screen_.timers().addTimeout(kExtraResultTimer, extraResultMs, [this] { extraCountStep(); });
}

// The frame's multiplier counts down into the total, one total bet a step.
void KalimboBonus::extraCountStep() {
    // A losing frame has multiplier 0 and finishes on the first call, after the same wait as a
    // win.
    if (extraMultiplier_ <= 0) {
        screen_.timers().removeTimeout(kExtraResultTimer);
        finish();
        return;
    }
    // Lowered before the total is written: with multiplier 50 and a total bet of 20, the first
    // step shows 980 less than paid and the last shows all of it.
    extraMultiplier_ -= 1;
    screen_.setText("total_win_txt", record().paid() - extraMultiplier_ * screen_.totalBet());
    if (DisplayObject* multi =
            BonusScreen::carried(artElement(frame(chosenFrame_), "frame_mc"), "multi_txt"))
        multi->setText(std::to_string(extraMultiplier_));
    SoundManager::initSimpleSound("SoundKAFall");
    screen_.timers().addTimeout(kExtraResultTimer, extraStepMs, [this] { extraCountStep(); });
}

// ------------------------------------------------------------------ end

void KalimboBonus::finish() {
    // Playback is stopped before the screen it runs on is closed, and the page takes over last.
    playback_.cancel();
    screen_.close();
    page_.endBonus();
}

}  // namespace corvana
