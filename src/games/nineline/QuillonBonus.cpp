/*
 * Runs the frog bonus: the frog rides a pad sideways, and a press makes it jump one row up, in the
 * column it has reached. Control passes through callbacks: startMotion arms movePad, which repeats
 * until a jump is due, jump settles and logs the result, and onJumpEnd shows it. A losing jump
 * closes the screen, while a winning one leads through nextStep back to the motion or on into the
 * extra bonus. Picks and multipliers are read back from the record, so buildPond can restore a
 * half-played pond.
 */
#include "games/nineline/QuillonBonus.h"

#include <algorithm>

#include "account/Terminal.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/QuillonExtraBonus.h"
#include "games/nineline/QuillonGame.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {
constexpr const char* kMoveTimer = "BonusMoveNenuphar";
constexpr const char* kNextStepTimer = "CheckNextBonusStep";
constexpr int kJumpStatus = 4;
constexpr int kJumpIndex = 7;
// The frog's element stands one row above the pad it sits on.
constexpr int kFrogStartY = 3 * QuillonBonus::nenupharSize;
}  // namespace

QuillonBonus::QuillonBonus(QuillonGame& page, QuillonExtraBonus& extra)
    : page_(page), extra_(extra), screen_(page, "QuillonBonus") {}

QuillonBonus::~QuillonBonus() = default;

QuillonProperties& QuillonBonus::record() const {
    return page_.quillonRecord();
}

void QuillonBonus::initBonus() {
    if (page_.isAutoPlay()) page_.removeAutoPlay();
    // The pond is built just when open() returns true; otherwise the existing pads and frog stay
    // in use.
    if (screen_.open()) buildPond();
    screen_.showTotals();
    page_.setLook(NineLineGame::Look::Hidden);
    screen_.setText("total_win_txt", record().paid());
    SoundManager::initBackgroundSound("SoundQNBonus");
    direction_ = 1;
    startMotion();
}

// The pond with the frog on pad 20, or, when jumps were made already (a
// rebuilt page), on the pad of its last landing with the pads it passed gone
// and the labels of its landings on the places it jumped from.
void QuillonBonus::buildPond() {
    DisplayObject& padLayer = screen_.element("nenuphars_layer_mc");
    for (int i = 0; i < padCount; ++i) {
        pads_[i] = std::make_unique<QuillonBonusNenuphar>(i, padLayer);
        pads_[i]->idle();
    }
    labels_.clear();
    frog_ = Platform::current().assets->create("QuillonBonusFrog", "frog");
    screen_.element("frog_layer_mc").addChild(frog_);
    frog_->gotoAndStop(1);
    frogX_ = 0;
    frogY_ = kFrogStartY;
    currentNenupharIndex_ = startPad;

    const QuillonProperties& r = record();
    const int made = NineLineBonusMath::jumpsMade(r);
    // Replays the stored jumps upwards from row 4; a zero multiplier ends the replay. A first jump
    // to column 2 leads from pad 20 to pad 3 * 5 + 2 = 17. Row 0 is the last, so no more than four
    // landings fit.
    for (int j = 0; j < made && r.bonusFrogs[j] > 0; ++j) {
        // The clamp keeps a stored column from reaching into a neighbouring row.
        const int column = std::clamp(r.bonusSelectors[j], 0, QuillonBonusNenuphar::columns - 1);
        const int fromRow = 4 - j;
        addLabel(nenupharSize * column, nenupharSize * fromRow, r.bonusFrogs[j]);
        // The pad left behind and the rest of the row landed in are gone.
        pads_[currentNenupharIndex_]->remove();
        const int target = (fromRow - 1) * QuillonBonusNenuphar::columns + column;
        for (int c = 0; c < QuillonBonusNenuphar::columns; ++c)
            if (c != column) pads_[(fromRow - 1) * QuillonBonusNenuphar::columns + c]->remove();
        currentNenupharIndex_ = target;
        frogX_ = nenupharSize * column;
        frogY_ -= nenupharSize;
    }
    frog_->setPosition(frogX_, frogY_);
    // The pad carrying the frog may have glided away from its own column, so its x follows the
    // frog's.
    pads_[currentNenupharIndex_]->setX(frogX_);
}

void QuillonBonus::addLabel(int x, int y, int multiplier) {
    DisplayPtr label = Platform::current().assets->create(
        "QuillonBonusMulti", "multi_" + std::to_string(labels_.size()));
    label->setPosition(x, y);
    artElement(*label, "multi_txt").setText(std::to_string(multiplier) + " X");
    screen_.element("multi_layer_mc").addChild(label);
    labels_.push_back(label);
}

void QuillonBonus::onInput(int index) {
    // The status drops to -1 with the first press, so further ones are ignored until startMotion
    // opens input again. The press is just noted here; movePad acts on it once the frog is exactly
    // at a column.
    if (page_.gameStatus() != kJumpStatus || index != kJumpIndex) return;
    jumpRequested_ = true;
    page_.setGameStatus(-1);
}

// ------------------------------------------------------------------ pad motion

void QuillonBonus::startMotion() {
    pauseCounter_ = 1;
    jumpRequested_ = false;
    screen_.timers().addTimeout(kMoveTimer, moveStepMs, [this] { movePad(); });
    page_.setGameStatus(kJumpStatus);
}

void QuillonBonus::movePad() {
    QuillonBonusNenuphar& pad = *pads_[currentNenupharIndex_];
    // The frog's x has to hit exact multiples of nenupharSize, so moveStepX must divide it evenly;
    // otherwise neither pauses nor jumps would come at the columns in between.
    const bool underColumn = frogX_ % nenupharSize == 0;
    if (jumpRequested_ && underColumn) {
        jumpRequested_ = false;
        screen_.timers().removeTimeout(kMoveTimer);
        // The column comes from the frog's position, not from the pad's index, which stays the
        // same while the pad glides.
        bonusSelectedNenuphar_ = frogX_ / nenupharSize;
        jump();
        return;
    }
    // The counter starts at 1, so the pad rests for nenupharWaitFrames - 1 ticks. A waiting press
    // has been handled above and does not sit out the pause.
    if (underColumn && pauseCounter_ < nenupharWaitFrames) {
        if (pauseCounter_ <= 1) pad.idle();
        pauseCounter_ += 1;
    } else {
        // Turning is decided before the step, so the frog does not move past the first or last
        // column.
        if (frogX_ >= lastColumnX) direction_ = -1;
        if (frogX_ <= 0) direction_ = 1;
        pad.glide(direction_);
        frogX_ += moveStepX * direction_;
        frog_->setX(frogX_);
        pad.setX(frogX_);
        if (frogX_ % nenupharSize == 0) pauseCounter_ = 1;
    }
    screen_.timers().addTimeout(kMoveTimer, moveStepMs, [this] { movePad(); });
}

// ------------------------------------------------------------------ the jump

void QuillonBonus::jump() {
    const Terminal& t = screen_.terminal();
    // The outcome is settled before anything moves. It is kept in members because the animation
    // callbacks read it later.
    multiplier_ =
        NineLineBonusMath::jump(record(), bonusSelectedNenuphar_, t.denomination, t.maxWin);
    page_.logBonusStep(BonusPick{"jump", bonusSelectedNenuphar_, multiplier_});
    // The frog jumps once the pick is stored.
    page_.afterStored([this] {
        // Has to come before the next sound starts, or it would silence that one too.
        SoundManager::removeAllSounds();
        if (multiplier_ == 0) SoundManager::initSimpleSound("SoundQNBonusFrogDrive");
        playJump();
    });
}

void QuillonBonus::playJump() {
    jumpPlayback_.start(*frog_, nullptr, [this] { onJumpEnd(); });
}

void QuillonBonus::onJumpEnd() {
    // The index still names the pad jumped from. Row 0 therefore means the jump ashore that
    // nextStep started, with no new pick and no row left to land in.
    const int row = currentNenupharIndex_ / QuillonBonusNenuphar::columns;
    if (row == 0) {
        closeScreen();
        extra_.initExtraBonus();
        return;
    }
    const int column = bonusSelectedNenuphar_;
    const int targetRow = row - 1;
    for (int c = 0; c < QuillonBonusNenuphar::columns; ++c)
        if (c != column) pads_[targetRow * QuillonBonusNenuphar::columns + c]->sink();
    pads_[currentNenupharIndex_]->sink();
    QuillonBonusNenuphar& target = *pads_[targetRow * QuillonBonusNenuphar::columns + column];

    if (multiplier_ == 0) {
        frog_->setVisible(false);
        SoundManager::initSimpleSound("SoundQNBonusGatorAttack");
        // The page gets control back after the attack has played out, with the screen already
        // closed.
        target.attack([this] {
            closeScreen();
            page_.endBonus();
        });
        return;
    }
    // frogY_ still holds the old place here, so the label lands on the pad left behind, where
    // buildPond would put it too. Moving the frog first would shift the label up a row.
    addLabel(frogX_, frogY_ + nenupharSize, multiplier_);
    SoundManager::initSimpleSound("SoundQNBonusWin");
    frogY_ -= nenupharSize;
    frog_->setY(frogY_);
    frog_->gotoAndStop(1);
    currentNenupharIndex_ = target.index();
    screen_.setText("total_win_txt", record().paid());
    screen_.timers().addTimeout(kNextStepTimer, nextStepMs, [this] { nextStep(); });
}

void QuillonBonus::nextStep() {
    screen_.timers().removeTimeout(kNextStepTimer);
    if (record().extraBonus) {
        // From the top row the frog jumps ashore, into the side bonus.
        playJump();
        return;
    }
    // jump cleared the sounds, so the background has to be started again before the next ride.
    SoundManager::initBackgroundSound("SoundQNBonus");
    startMotion();
}

void QuillonBonus::closeScreen() {
    // Timer and playback stop first, so that movePad and onJumpEnd do not run on a screen being
    // taken down.
    screen_.timers().removeTimeout(kMoveTimer);
    jumpPlayback_.cancel();
    // The pads stay alive until the next pond is built: this may run inside
    // one of their animations.
    for (auto& pad : pads_)
        if (pad) pad->remove();
    for (auto& label : labels_) label->removeFromParent();
    labels_.clear();
    if (frog_) frog_->removeFromParent();
    screen_.close();
}

}  // namespace corvana
