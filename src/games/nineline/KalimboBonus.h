#pragma once

#include <array>

#include "games/core/FramePlayback.h"
#include "games/nineline/BonusScreen.h"

namespace corvana {

class KalimboGame;
class KalimboProperties;

// The rope bonus of game 52: five ropes over the climber, chosen one at a
// time by buttons 2 to 6 or by touch; each hides a multiplier of the total
// bet or a loss, and the hat (a total bet of 30 or more) survives one loss.
// After the last rope the wins are counted into the total, and when all five
// ropes were chosen the extra bonus follows: one of two frames, by button 2
// or 6, holding 50 to 250 total bets or nothing. Every draw is bounded by the
// budget (NineLineBonusMath); the record keeps the ropes, so a rebuilt page
// reopens the bonus where it stood.
//
// Page status 4 while a rope may be chosen, 5 while a frame may be chosen,
// -1 while an animation or a count runs.
class KalimboBonus {
public:
    static constexpr int collectStepMs = 100;
    static constexpr int extraResultMs = 2000;
    static constexpr int extraStepMs = 100;

    explicit KalimboBonus(KalimboGame& page);

    // Opens the rope bonus (after the bonus action, or on a rebuilt page).
    void initBonus();
    // Opens the extra bonus (after the fifth rope, or on a rebuilt page).
    void initExtraBonus();
    // Control indices of status 4 (2..6: ropes 1..5) and 5 (2 left, 6 right).
    void onInput(int index);

    bool isOpen() const { return screen_.isOpen(); }
    BonusScreen& screen() { return screen_; }

private:
    KalimboProperties& record() const;
    void openScreen();
    // The prompt's states: what the player is asked to choose.
    enum class Prompt { Ropes = 1, Frames = 2 };
    // Shows that prompt, and the rope signs with the rope choice only.
    void showPrompt(Prompt prompt);
    // The player picks rope n (0 to 4).
    void bonusSelectRope(int n);
    void onRopeFrame(int frame);
    void onRopeAnimationEnd();
    void showIdleClimber();
    void collectRopeWins();
    void collectStep();
    void selectFrame(int side);
    void onExtraFrame();
    void onExtraAnimationEnd();
    void extraCountStep();
    void showExtraFigure(int state);
    void finish();
    DisplayObject& rope(int rope) const;
    DisplayObject& multiText(int rope) const;
    DisplayObject& frame(int side) const;

    KalimboGame& page_;
    BonusScreen screen_;
    FramePlayback playback_;

    // The rope animation in progress.
    int chosenRope_ = -1;
    int ropeMultiplier_ = 0;
    bool hatBefore_ = false;
    bool winSoundPlayed_ = false;
    bool lossSoundPlayed_ = false;
    bool itemSeen_ = false;
    int itemState_ = -1;
    // The collection: the ropes' multipliers counting down and the sum
    // (credits) still to count into the total.
    std::array<int, 5> collecting_{};
    int toCount_ = 0;
    // The extra bonus.
    int chosenFrame_ = -1;
    int extraMultiplier_ = 0;
};

}  // namespace corvana
