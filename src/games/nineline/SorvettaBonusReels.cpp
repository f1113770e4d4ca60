/*
 * Runs the three bonus reels as two recycled elements per reel, driven by one named interval
 * timer. spin() loads a countdown per reel and the timer then calls tick(), which refills an
 * element that has left the window, moves both and plays the bounce. enteringSymbol() picks each
 * refill from the countdown, so the wanted stop arrives at a fixed count. The last reel ends the
 * timer and runs the callback.
 */
#include "games/nineline/SorvettaBonusReels.h"

#include "games/nineline/NineLineMath.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {
constexpr const char* kSpinTimer = "BonusSpinAnimation";
constexpr int kFinalCounter = -5;
}  // namespace

SorvettaBonusReels::SorvettaBonusReels(DisplayObject& layer, const NineLineMath& math,
                                       IntervalsHolder& timers)
    : layer_(layer), math_(math), timers_(timers) {}

SorvettaBonusReels::~SorvettaBonusReels() {
    // The timer's callback holds this, so it must not outlive the object.
    if (running_) timers_.removeInterval(kSpinTimer);
}

void SorvettaBonusReels::build() {
    remove();
    for (int reel = 0; reel < reelCount; ++reel) {
        for (int k = 0; k < 2; ++k) {
            elements_[reel][k] = Platform::current().assets->create(
                "SorvettaSlot", "bonus_slot_" + std::to_string(reel) + "_" + std::to_string(k));
            layer_.addChild(elements_[reel][k]);
        }
        const int shown = math_.getRandomSlot(std::span<const int>{});
        const int above = math_.getRandomSlot({shown});
        show(reel, 0, shown);
        place(reel, 0, 0);
        show(reel, 1, above);
        place(reel, 1, -slotSize);
        current_[reel] = above;
        // A count of -5 with two bounce steps done is the resting state, in which tick() moves
        // nothing.
        counters_[reel] = kFinalCounter;
        bounceSteps_[reel] = 2;
    }
}

void SorvettaBonusReels::remove() {
    if (running_) timers_.removeInterval(kSpinTimer);
    running_ = false;
    for (auto& reel : elements_)
        for (auto& element : reel) {
            if (element) element->removeFromParent();
            element.reset();
        }
}

void SorvettaBonusReels::show(int reel, int k, int symbol) {
    symbols_[reel][k] = symbol;
    elements_[reel][k]->gotoAndStop(symbol + 1);
}

// Only the window row is shown; the element waiting above and the one
// leaving below are hidden, so the artwork needs no mask.
void SorvettaBonusReels::place(int reel, int k, int y) {
    ys_[reel][k] = y;
    DisplayObject& element = *elements_[reel][k];
    element.setPosition((slotSize + bonusSlotDeltaX) * reel, y);
    element.setVisible(y >= 0 && y < slotSize);
}

int SorvettaBonusReels::shownSymbol(int reel) const {
    for (int k = 0; k < 2; ++k)
        if (ys_[reel][k] >= 0 && ys_[reel][k] < slotSize) return symbols_[reel][k];
    return -1;
}

void SorvettaBonusReels::spin(const std::array<int, reelCount>& stops,
                              std::function<void()> onStopped) {
    if (!elements_[0][0]) build();
    stops_ = stops;
    onStopped_ = std::move(onStopped);
    SoundManager::removeAllSounds();
    SoundManager::initBackgroundSound("SoundKReeling");
    counters_ = stopSpinArray;
    bounceSteps_ = {0, 0, 0};
    running_ = true;
    timers_.addInterval(kSpinTimer, tickMs, [this] { tick(); });
}

int SorvettaBonusReels::enteringSymbol(int reel, int counter) {
    const int stop = stops_[reel];
    const int current = current_[reel];
    switch (counter) {
        case -3:
            // The stop symbol enters next, so this filler avoids it as well as its own
            // predecessor.
            return math_.getRandomSlot({stop, current});
        case -4:
            SoundManager::initSimpleSound("SoundKStopSpin");
            return stop;
        case -5:
            return math_.getRandomSlot({stop});
        default:
            return math_.getRandomSlot({current});
    }
}

void SorvettaBonusReels::tick() {
    for (int reel = 0; reel < reelCount; ++reel) {
        for (int k = 0; k < 2; ++k) {
            // The exact comparison works because moves are whole slots of 100 and the bounce
            // offsets 2 and -2 cancel out. Reel 0 counts from 21: its first tick only moves, the
            // 26th brings count -4 and the stop symbol into the window, the 27th starts the
            // bounce.
            if (ys_[reel][k] != slotSize) continue;
            counters_[reel] -= 1;
            const int symbol = enteringSymbol(reel, counters_[reel]);
            current_[reel] = symbol;
            show(reel, k, symbol);
            place(reel, k, -slotSize);
        }
        int step = 0;
        if (counters_[reel] > kFinalCounter)
            step = slotSize;
        else if (bounceSteps_[reel] < 2)
            step = spinReverseArray[bounceSteps_[reel]];
        for (int k = 0; k < 2; ++k)
            if (step != 0) place(reel, k, ys_[reel][k] + step);
        if (counters_[reel] == kFinalCounter) {
            if (bounceSteps_[reel] < 2) {
                bounceSteps_[reel] += 1;
            } else if (reel == reelCount - 1) {
                // Reel 2 has the longest countdown (29), so the others are already at rest.
                timers_.removeInterval(kSpinTimer);
                running_ = false;
                SoundManager::removeBackgroundSounds();
                // Moved out first, with the timer gone and running_ false, so the callback can
                // start another spin without this tick undoing it.
                if (auto done = std::move(onStopped_)) done();
                return;
            }
        }
    }
}

}  // namespace corvana
