/*
 * Moves five strips of four symbol elements on one interval until a given result stands in the
 * window. initSlots creates the elements and has to run before a stop sequence, because place and
 * show dereference them. On each tick endScrolling sends an element at the wrap position back to
 * the top, asks enteringSymbol what it shows there, then moves the whole reel. A reel's counter
 * falls by one per wrapped element and selects its phase: scrolling, result entering or bounce.
 */
#include "games/core/ReelSet.h"

#include <algorithm>
#include <utility>

#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/Platform.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

ReelSet::ReelSet(DisplayObject& layer, IntervalsHolder& timers, Config config)
    : layer_(layer), timers_(timers), config_(std::move(config)) {}

// The interval's callback captures this object, so it has to go first; `timers` must outlive the
// reel set.
ReelSet::~ReelSet() {
    if (running_) timers_.removeInterval(config_.timerName);
}

int ReelSet::filler(std::span<const int> avoid) const {
    if (config_.filler) return config_.filler(avoid);
    debug::line("ReelSet: no filler for " + config_.slotClass + "; the reel shows symbol 0");
    return 0;
}

void ReelSet::initSlots(std::span<const int, 15> slots) {
    const ReelGeometry& g = config_.geometry;
    for (int c = 0; c < ReelGeometry::reelCount; ++c) {
        for (int k = 0; k < ReelGeometry::elementsPerReel; ++k) {
            if (!elements_[c][k]) {
                elements_[c][k] = Platform::current().assets->create(
                    config_.slotClass, "slot_" + std::to_string(c) + "_" + std::to_string(k));
                layer_.addChild(elements_[c][k]);
            }
            elements_[c][k]->setX((g.slotWidth + g.slotDeltaX) * c);
            place(c, k, g.slotHeight * (k - 1));
        }
        const int top = slots[3 * c], middle = slots[3 * c + 1], bottom = slots[3 * c + 2];
        const int avoid[] = {top, middle};
        const int hidden = filler(avoid);
        show(c, 0, hidden);
        show(c, 1, top);
        show(c, 2, middle);
        show(c, 3, bottom);
        // Newest first, as a finished stop leaves them: the next symbol to enter will stand
        // directly above the hidden one.
        remembered_[3 * c] = hidden;
        remembered_[3 * c + 1] = top;
        remembered_[3 * c + 2] = middle;
    }
}

void ReelSet::showAtRest(std::span<const int, 15> slots) {
    const int slotHeight = config_.geometry.slotHeight;
    for (int c = 0; c < ReelGeometry::reelCount; ++c) {
        for (int k = 0; k < ReelGeometry::elementsPerReel; ++k) {
            if (!elements_[c][k]) continue;
            const int y = ys_[c][k];
            if (y == -slotHeight) {
                remembered_[3 * c] = symbols_[c][k];
                continue;
            }
            // Division truncates towards zero, so at height 100 a y of -50 also gives row 0; the
            // remainder test rejects it, and y 300 is refused as row 3.
            const int row = y / slotHeight;
            if (y % slotHeight != 0 || row < 0 || row >= ReelGeometry::rowCount) continue;
            show(c, k, slots[3 * c + row]);
        }
        remembered_[3 * c + 1] = slots[3 * c];
        remembered_[3 * c + 2] = slots[3 * c + 1];
    }
}

void ReelSet::setLandingSounds(const std::array<std::string, ReelGeometry::reelCount>& sounds) {
    stopScrollingSounds_ = sounds;
}

void ReelSet::startStopSequence(std::span<const int, 15> result, std::function<void()> onStopped) {
    std::copy(result.begin(), result.end(), result_.begin());
    onStopped_ = std::move(onStopped);
    for (int c = 0; c < ReelGeometry::reelCount; ++c) {
        counters_[c] = config_.geometry.stopScrollingArray[c];
        bounceSteps_[c] = 0;
    }
    running_ = true;
    timers_.addInterval(config_.timerName, config_.geometry.tickMs, [this] { endScrolling(); });
}

void ReelSet::endScrolling() {
    const ReelGeometry& g = config_.geometry;
    const std::vector<int>& bounce = g.scrollingReverseArray;
    for (int c = 0; c < ReelGeometry::reelCount; ++c) {
        for (int k = 0; k < ReelGeometry::elementsPerReel; ++k) {
            // The match is exact, so slotHeight has to be a multiple of scrollStepY: at height 100
            // a step of 40 goes from 280 to 320 and never wraps.
            if (ys_[c][k] != g.wrapY()) continue;
            // The shift comes before enteringSymbol, which reads entries 1 and 2 as the symbols
            // below the new one.
            remembered_[3 * c + 2] = remembered_[3 * c + 1];
            remembered_[3 * c + 1] = remembered_[3 * c];
            --counters_[c];
            const int symbol = enteringSymbol(c, counters_[c]);
            remembered_[3 * c] = symbol;
            if (counters_[c] == landedCounter + 1 && stopScrollingSounds_[c].empty())
                SoundManager::initSimpleSound(config_.stopSound);
            show(c, k, symbol);
            place(c, k, -g.slotHeight);
        }
        int dy = 0;
        // The tick that brings the counter to landedCounter already applies the first bounce
        // offset. The offsets have to add up to 0, or the symbols rest off their rows and
        // elementAt finds none.
        if (counters_[c] > landedCounter)
            dy = g.scrollStepY;
        else if (counters_[c] == landedCounter && bounceSteps_[c] < bounce.size())
            dy = bounce[bounceSteps_[c]];
        if (dy != 0)
            for (int k = 0; k < ReelGeometry::elementsPerReel; ++k) place(c, k, ys_[c][k] + dy);
        if (counters_[c] != landedCounter) continue;
        if (!stopScrollingSounds_[c].empty()) {
            SoundManager::initSimpleSound(stopScrollingSounds_[c]);
            stopScrollingSounds_[c].clear();
        }
        if (bounceSteps_[c] < bounce.size()) {
            ++bounceSteps_[c];
        } else if (c == ReelGeometry::reelCount - 1) {
            // The last reel ends the sequence for all, so it must not land before the others. With
            // three offsets it moves on three ticks and ends on the fourth.
            running_ = false;
            timers_.removeInterval(config_.timerName);
            // Moved out of the member first, so that the callback can start another sequence
            // without losing its new onStopped_.
            auto done = std::move(onStopped_);
            onStopped_ = nullptr;
            if (done) done();
            return;
        }
    }
}

// The symbol entering reel c at the top when its counter has just become `counter`: the
// result's bottom, middle and top symbol at -2, -3, -4, and fillers otherwise that differ
// from the two symbols below them (and, right before the result, from the result symbols
// that will stand below them).
int ReelSet::enteringSymbol(int reel, int counter) {
    const int below1 = remembered_[3 * reel + 1];
    const int below2 = remembered_[3 * reel + 2];
    const int top = result_[3 * reel], middle = result_[3 * reel + 1],
              bottom = result_[3 * reel + 2];
    switch (counter) {
        // This filler will share the window with the next filler and the result's bottom symbol
        // above it.
        case 0: {
            const int avoid[] = {below1, below2, bottom};
            return filler(avoid);
        }
        // Directly below the result: it shares the window with bottom first, then with bottom and
        // middle.
        case -1: {
            const int avoid[] = {below1, below2, bottom, middle};
            return filler(avoid);
        }
        case -2:
            return bottom;
        case -3:
            return middle;
        case -4:
            return top;
        // Also taken at -5, where the two symbols below are the result's top and middle and the
        // filler stays waiting above them.
        default: {
            const int avoid[] = {below1, below2};
            return filler(avoid);
        }
    }
}

void ReelSet::place(int reel, int k, int y) {
    const ReelGeometry& g = config_.geometry;
    ys_[reel][k] = y;
    DisplayObject& el = *elements_[reel][k];
    el.setY(y);
    // At height 100 an element shows from -49 to 249, so a bounce of 20 neither uncovers the
    // waiting element nor hides the bottom row.
    el.setVisible(y > -g.slotHeight / 2 && y < g.wrapY() - g.slotHeight / 2);
}

void ReelSet::show(int reel, int k, int symbol) {
    symbols_[reel][k] = symbol;
    DisplayObject& el = *elements_[reel][k];
    el.gotoAndStop(symbol + 1);
    if (onShown_) onShown_(el, symbol);
}

DisplayObject* ReelSet::elementAt(int reel, int row) const {
    if (reel < 0 || reel >= ReelGeometry::reelCount) return nullptr;
    // Before initSlots every y is 0 and would match row 0; the null test covers that.
    for (int k = 0; k < ReelGeometry::elementsPerReel; ++k)
        if (ys_[reel][k] == config_.geometry.slotHeight * row && elements_[reel][k])
            return elements_[reel][k].get();
    return nullptr;
}

int ReelSet::symbolAt(int reel, int row) const {
    if (reel < 0 || reel >= ReelGeometry::reelCount) return -1;
    for (int k = 0; k < ReelGeometry::elementsPerReel; ++k)
        if (ys_[reel][k] == config_.geometry.slotHeight * row) return symbols_[reel][k];
    return -1;
}

}  // namespace corvana
