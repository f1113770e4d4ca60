/*
 * Plays a chain of bonus spins without input, driven by named timeouts. Each spin is drawn in full
 * by restartBonus, and the light, the reels and the counting only act out the result kept in
 * spin_. When the light has used up delays_, lightStopped either ends the bonus, starts the next
 * spin or lets countStep move the wins into the total first. The page's status is set to -1 on
 * opening and not changed again here.
 */
#include "games/nineline/SorvettaBonus.h"

#include "account/Terminal.h"
#include "games/nineline/SorvettaGame.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {
constexpr const char* kLightTimer = "BonusSlotAnimation";
constexpr const char* kReelsTimer = "InitBonusSpin";
constexpr const char* kCountTimer = "CollectBonusWin";
constexpr const char* kEndTimer = "EndBonus";

std::string winName(int reel) {
    return "win_" + std::to_string(reel) + "_txt";
}
}  // namespace

SorvettaBonus::SorvettaBonus(SorvettaGame& page) : page_(page), screen_(page, "SorvettaBonus") {}

SorvettaBonus::~SorvettaBonus() = default;

SorvettaProperties& SorvettaBonus::record() const {
    return page_.sorvettaRecord();
}

void SorvettaBonus::initBonus() {
    page_.setGameStatus(-1);
    // A true result from open() puts the light back on field 0 and builds new reels, which need
    // the screen's layer. Otherwise the reels and the light's field from before are kept, and the
    // next spin goes on from there.
    if (screen_.open()) {
        currentBonusSlotIndex_ = 0;
        reels_ = std::make_unique<SorvettaBonusReels>(screen_.element("slots_mc/slots_layer"),
                                                      page_.math(), screen_.timers());
        reels_->build();
    }
    DisplayObject& light = screen_.element("bonus_slot_mc");
    // Frames count from 1 and fields from 0. The light stays hidden until its first step.
    light.gotoAndStop(currentBonusSlotIndex_ + 1);
    light.setVisible(false);
    screen_.showTotals();
    page_.setLook(NineLineGame::Look::Hidden);
    restartBonus();
}

// One bonus spin: its outcome is drawn at once, then the light and the reels show it.
void SorvettaBonus::restartBonus() {
    const int bet = screen_.totalBet();
    screen_.setText("total_bet_txt", bet);
    // These texts are filled before the draw so that they don't give the result away: the paid
    // amount read later in countStep already includes the spin's win.
    screen_.setText("total_win_txt", record().paid());
    screen_.setText("games_1_txt", record().bonusGames);
    screen_.setText("games_2_txt", record().bonusGames);
    for (int k = 0; k < NineLineBonusMath::bonusReelCount; ++k) screen_.setText(winName(k), "");

    const Terminal& t = screen_.terminal();
    spin_ = NineLineBonusMath::playBonusSpin(record(), currentBonusSlotIndex_, t.denomination,
                                             t.maxWin);
    page_.logBonusStep(BonusSpin{std::vector<int>(spin_.stops.begin(), spin_.stops.end()),
                                 spin_.target, spin_.matchCount, spin_.totalBets},
                       RoundLog::BonusStep::FreeGame);
    delays_ = NineLineBonusMath::lightDelays(spin_.bonusSlotDelta);
    // The light and the reels start once the bonus spin is stored.
    page_.afterStored([this] {
        screen_.timers().addTimeout(kLightTimer, startMs, [this] { lightStep(); });
        screen_.timers().addTimeout(kReelsTimer, startMs, [this] {
            screen_.timers().removeTimeout(kReelsTimer);
            reels_->spin(spin_.stops);
        });
    });
}

// Takes one delay per call from the back of delays_, so the last entry is used first and the
// number of entries is the number of fields moved. An empty list means the light has arrived.
void SorvettaBonus::lightStep() {
    if (delays_.empty()) {
        lightStopped();
        return;
    }
    SoundManager::initSimpleSound("SoundSVBonusStep");
    const int delay = delays_.back();
    delays_.pop_back();
    DisplayObject& light = screen_.element("bonus_slot_mc");
    light.setVisible(true);
    // Moves one field on and wraps round the ring of 26: frame 5 gives 6, and frame 26 gives 26 %
    // 26 + 1 = 1.
    light.gotoAndStop(light.currentFrame() % NineLineBonusMath::ringSize + 1);
    screen_.timers().addTimeout(kLightTimer, delay, [this] { lightStep(); });
}

void SorvettaBonus::lightStopped() {
    screen_.timers().removeTimeout(kLightTimer);
    // The new field comes from the drawn distance, not from the light's frame, and is where the
    // next spin starts. From field 20 a distance of 58 gives 78 % 26 = 0.
    currentBonusSlotIndex_ =
        (currentBonusSlotIndex_ + spin_.bonusSlotDelta) % NineLineBonusMath::ringSize;
    toCount_.fill(0);
    // The end is tested before the matches, so a spin that clears the bonus flag goes to finish()
    // without a count.
    if (!record().bonus) {
        // The last exit: the bonus is over.
        SoundManager::initSimpleSound("SoundSVOpenCap");
        screen_.timers().addTimeout(kEndTimer, endMs, [this] {
            screen_.timers().removeTimeout(kEndTimer);
            finish();
        });
    } else if (spin_.matches == 0) {
        SoundManager::initSimpleSound("SoundSVOpenCap");
        restartBonus();
    } else {
        SoundManager::initSimpleSound("SoundSVBonusShowWin");
        const int multi = NineLineBonusMath::bonusMulti[spin_.target];
        for (int k = 0; k < NineLineBonusMath::bonusReelCount; ++k) {
            if (!spin_.matched(k)) continue;
            // The count is kept in total bets, not money: a multiplier of 5 at a bet of 20 shows
            // 100 and takes five steps.
            toCount_[k] = multi;
            screen_.setText(winName(k), static_cast<long long>(multi) * screen_.totalBet());
        }
        screen_.timers().addTimeout(kCountTimer, showWinMs, [this] { countStep(); });
    }
}

// The reels' wins flow into the total, one total bet a step, reel by reel.
void SorvettaBonus::countStep() {
    const int bet = screen_.totalBet();
    for (int k = 0; k < NineLineBonusMath::bonusReelCount; ++k) {
        if (toCount_[k] <= 0) continue;
        toCount_[k] -= 1;
        screen_.setText(winName(k), static_cast<long long>(toCount_[k]) * bet);
        // The total shown is the paid amount less what is still to count. With 500 paid, a bet of
        // 10 and a multiplier of 2 on two reels, the steps show 470, 480, 490 and 500.
        long long left = 0;
        for (int m : toCount_) left += m;
        screen_.setText("total_win_txt", record().paid() - left * bet);
        SoundManager::initSimpleSound("SoundKTakeSlow");
        screen_.timers().addTimeout(kCountTimer, countStepMs, [this] { countStep(); });
        // One unit per call; the loop runs through only when no reel has anything left, and then
        // the next spin starts.
        return;
    }
    screen_.timers().removeTimeout(kCountTimer);
    restartBonus();
}

void SorvettaBonus::finish() {
    SoundManager::removeAllSounds();
    // The reels refer to a layer of the screen, so they go before it closes.
    if (reels_) reels_->remove();
    reels_.reset();
    screen_.close();
    page_.endBonus();
}

}  // namespace corvana
