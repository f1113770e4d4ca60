/*
 * Runs one book game's free games, from the introduction to the handover of each result to the win
 * check. An award shows its messages, and a timer then opens the wait for the press. For each free
 * game the finished result is laid on the reels under fifteen masks, and a repeating timer opens
 * one mask per tick. The masks, the step index and the sound list are shared by the timer
 * callbacks, so they must be ready before the interval starts. The removal of the last mask leads
 * on to the win check.
 */
#include "games/book/TirvaneFreeGames.h"

#include "games/book/BookGame.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

// The main bonus message's states.
constexpr int kFreeGamesWon = 1;
constexpr int kMoreFreeGamesWon = 3;

}  // namespace

TirvaneFreeGames::TirvaneFreeGames(BookGame& page)
    : BookFreeGames(page, {waitHideBonusTimeout, "SoundTRVBonusEnd"}) {}

// The masks are children of the page's layer, so they are taken off it here instead of only being
// released.
TirvaneFreeGames::~TirvaneFreeGames() {
    removeMasks();
}

void TirvaneFreeGames::showBonusWin() {
    beginIntroduction();
    const BookProperties& record = page().record();
    mainMessage().setVisible(true);
    // A record holding more free games than one award gives means a retrigger. With an award of
    // 10, a count of 10 shows state 1 and a count of 20 shows state 3.
    artElement(mainMessage(), "message_mc")
        .gotoAndStop(record.freeGames > page().math().tables().freeGames ? kMoreFreeGamesWon
                                                                         : kFreeGamesWon);
    DisplayObject& bonusWin = page().element("win_bonus_message_mc");
    bonusWin.setVisible(true);
    artElement(bonusWin, "win_txt").setText(std::to_string(record.paid()));
    page().element("red_bonus_message_mc").setVisible(true);
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundTRVBonusStart");
    timers().addTimeout(named("WaitBonus"), waitShowBonusTimeout, [this] { waitForPress(); });
}

void TirvaneFreeGames::startBonus() {
    mainMessage().setVisible(false);
    SoundManager::initBackgroundSound("SoundTRVBonus");
}

// The running bonus total stays beside the reels until the press continues the free games.
void TirvaneFreeGames::resumeBonus() {
    DisplayObject& bonusWin = page().element("win_bonus_message_mc");
    bonusWin.setVisible(true);
    artElement(bonusWin, "win_txt").setText(std::to_string(page().record().paid()));
}

void TirvaneFreeGames::hideRunningBonus() {
    page().element("win_bonus_message_mc").setVisible(false);
}

void TirvaneFreeGames::layMasks() {
    // Masks left from an unfinished reveal go first, since the loop below overwrites their
    // pointers and they would stay on the layer.
    removeMasks();
    DisplayObject& layer = page().element("slots_mc/slots_layer");
    for (int p = 0; p < MaskedReveal::stepCount; ++p) {
        DisplayPtr mask =
            Platform::current().assets->create("TirvaneSlotMask", "slot_mask_" + std::to_string(p));
        // Positions run down each reel in turn: position 7 is reel 2, row 1, so its mask lies at x
        // 228, y 100.
        const int reel = p / BookMath::rowCount, row = p % BookMath::rowCount;
        mask->setX(114 * reel);
        mask->setY(100 * row);
        mask->gotoAndStop(1);
        if (DisplayObject* lights = mask->find("lights_mc"))
            lights->gotoAndPlay(MaskedReveal::lightsStartState(p));
        // The layer gets the mask before the move, because the local pointer is empty afterwards.
        layer.addChild(mask);
        bonusSlotsMasksMc_[p] = std::move(mask);
    }
}

void TirvaneFreeGames::removeMasks() {
    // Empty slots are skipped, so this may run before any mask is laid or several times in a row.
    for (DisplayPtr& mask : bonusSlotsMasksMc_) {
        if (mask) mask->removeFromParent();
        mask.reset();
    }
}

// The drawn result goes onto the resting reels at once, under the masks, and the masks
// open one per interval step. Nothing is drawn here: the free game's only draw is its result.
bool TirvaneFreeGames::presentFreeGame() {
    const BookProperties& record = page().record();
    page().reels().showAtRest(record.slots);
    layMasks();
    // Index and sounds are set before the interval starts, because each tick reads both.
    bonusSpinIndex_ = 0;
    bonusSpinSounds_ = MaskedReveal::stepSounds(record.slots, page().math().bonusSlotIndex());
    timers().addInterval(named("EndBonusSpin"), MaskedReveal::bonusSpinEndInterval,
                         [this] { endBonusSpin(); });
    return true;
}

void TirvaneFreeGames::endBonusSpin() {
    const int k = bonusSpinIndex_;
    // A tick after the last step must not index past the fifteen sounds and masks.
    if (k >= MaskedReveal::stepCount) return;
    if (!bonusSpinSounds_[k].empty()) {
        // The callback holds copies of both strings, since these locals are gone by the time it
        // runs.
        const std::string name = named("PlayBonusSpinSoundsAtIndex") + std::to_string(k);
        const std::string sound = "Sound" + bonusSpinSounds_[k];
        timers().addTimeout(name, MaskedReveal::bonusSpinSoundInterval, [this, name, sound] {
            timers().removeTimeout(name);
            SoundManager::initSimpleSound(sound);
        });
    }
    bonusSpinIndex_ += 1;
    if (DisplayObject* mask = bonusSlotsMasksMc_[MaskedReveal::bonusSpinOrder[k]].get())
        mask->gotoAndPlay("f1");
    // Steps come every 250 ms but a mask stays 450 or 650 ms after its step, so two or three
    // removals can be pending together. The step number in the name tells their timers apart.
    const std::string hide = named("PlayBonusHideSlotMask") + std::to_string(k);
    timers().addTimeout(hide, MaskedReveal::maskHideDelay(k), [this, hide, k] {
        timers().removeTimeout(hide);
        hideMask(k);
    });
    // The interval ends itself at step 14, 3750 ms after the draw, while that step's mask removal
    // is still to come.
    if (k == MaskedReveal::stepCount - 1) timers().removeInterval(named("EndBonusSpin"));
}

void TirvaneFreeGames::hideMask(int step) {
    DisplayPtr& mask = bonusSlotsMasksMc_[MaskedReveal::bonusSpinOrder[step]];
    if (mask) mask->removeFromParent();
    mask.reset();
    // Step 14's removal is the last to fall due: it comes at 3750 + 450 = 4200 ms, while step 13,
    // held longer as a diagonal's end, goes at 3500 + 650 = 4150 ms. The win check can therefore
    // hang on this step alone.
    if (step != MaskedReveal::stepCount - 1) return;
    timers().addTimeout(named("StopScrolling"), MaskedReveal::bonusSpinEndInterval, [this] {
        timers().removeTimeout(named("StopScrolling"));
        handToWinCheck();
    });
}

}  // namespace corvana
