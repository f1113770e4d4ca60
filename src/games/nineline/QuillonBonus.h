#pragma once

#include <array>
#include <memory>
#include <vector>

#include "games/core/FramePlayback.h"
#include "games/nineline/BonusScreen.h"
#include "games/nineline/QuillonBonusNenuphar.h"

namespace corvana {

class QuillonExtraBonus;
class QuillonGame;
class QuillonProperties;

// The jump bonus of game 58: the frog sits on a pad gliding along the bottom
// of a pond of 21 pads, pausing under each of five columns; button 7 asks
// for a jump, which starts the next time the pad stands under a column. A
// landing pays a multiplier of the total bet and the frog climbs one row; a
// failed jump ends the bonus with the attack from the water. After four
// landings the side bonus follows (QuillonExtraBonus).
//
// Page status 4 while a jump may be asked for, -1 otherwise.
class QuillonBonus {
public:
    static constexpr int nenupharSize = QuillonBonusNenuphar::nenupharSize;
    static constexpr int padCount = 21;
    static constexpr int startPad = 20;
    static constexpr int moveStepMs = 40;
    static constexpr int moveStepX = 5;
    static constexpr int nenupharWaitFrames = 12;
    static constexpr int nextStepMs = 600;
    static constexpr int lastColumnX = 4 * nenupharSize;

    QuillonBonus(QuillonGame& page, QuillonExtraBonus& extra);
    ~QuillonBonus();

    // Opens the jump bonus (after the bonus action, or on a rebuilt page).
    void initBonus();
    // Index 7 in status 4 asks for the jump.
    void onInput(int index);

    bool isOpen() const { return screen_.isOpen(); }
    BonusScreen& screen() { return screen_; }
    // The pond as it stands, for tests and diagnostics.
    int frogX() const { return frogX_; }
    int frogY() const { return frogY_; }
    int currentNenupharIndex() const { return currentNenupharIndex_; }
    int selectedColumn() const { return bonusSelectedNenuphar_; }
    bool jumpRequested() const { return jumpRequested_; }
    const QuillonBonusNenuphar* pad(int index) const { return pads_[index].get(); }
    const std::vector<DisplayPtr>& labels() const { return labels_; }
    DisplayObject* frog() const { return frog_.get(); }

private:
    QuillonProperties& record() const;
    void buildPond();
    void addLabel(int x, int y, int multiplier);
    void startMotion();
    void movePad();
    void jump();
    void playJump();
    void onJumpEnd();
    void nextStep();
    void closeScreen();

    QuillonGame& page_;
    QuillonExtraBonus& extra_;
    BonusScreen screen_;
    FramePlayback jumpPlayback_;
    std::array<std::unique_ptr<QuillonBonusNenuphar>, padCount> pads_{};
    std::vector<DisplayPtr> labels_;
    DisplayPtr frog_;
    int frogX_ = 0;
    int frogY_ = 0;
    int currentNenupharIndex_ = startPad;
    int bonusSelectedNenuphar_ = 0;
    bool jumpRequested_ = false;
    int direction_ = 1;
    int pauseCounter_ = 1;
    int multiplier_ = 0;
};

}  // namespace corvana
