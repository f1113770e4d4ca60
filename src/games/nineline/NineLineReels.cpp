#include "games/nineline/NineLineReels.h"

#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {
constexpr const char* kStopTimer = "StopSpinAnimation";
}

NineLineReels::NineLineReels(DisplayObject& layer, std::string slotClass, const NineLineMath& math,
                             IntervalsHolder& timers)
    : layer_(layer), slotClass_(std::move(slotClass)), math_(math), timers_(timers) {}

NineLineReels::~NineLineReels() {
    if (running_) timers_.removeInterval(kStopTimer);
}

void NineLineReels::build(const NineLineSlots& slots) {
    for (int c = 0; c < 5; ++c) {
        for (int k = 0; k < elementsPerReel; ++k) {
            if (!elements_[c][k]) {
                elements_[c][k] = Platform::current().assets->create(
                    slotClass_, "slot_" + std::to_string(c) + "_" + std::to_string(k));
                layer_.addChild(elements_[c][k]);
            }
            elements_[c][k]->setX((slotWidth + slotDeltaX) * c);
            place(c, k, slotHeight * (k - 1));
        }
        const int top = slots[3 * c], middle = slots[3 * c + 1], bottom = slots[3 * c + 2];
        const int avoid[] = {top, middle};
        const int hidden = math_.getRandomSlot(avoid, true);
        show(c, 0, hidden);
        show(c, 1, top);
        show(c, 2, middle);
        show(c, 3, bottom);
        remembered_[3 * c] = hidden;
        remembered_[3 * c + 1] = top;
        remembered_[3 * c + 2] = middle;
    }
}

void NineLineReels::startStopSequence(const NineLineSlots& result,
                                      std::function<void()> onStopped) {
    result_ = result;
    onStopped_ = std::move(onStopped);
    for (int c = 0; c < 5; ++c) {
        counters_[c] = stopSpinArray[c];
        bounceSteps_[c] = 0;
    }
    running_ = true;
    timers_.addInterval(kStopTimer, tickMs, [this] { tick(); });
}

void NineLineReels::tick() {
    for (int c = 0; c < 5; ++c) {
        for (int k = 0; k < elementsPerReel; ++k) {
            if (ys_[c][k] != wrapY) continue;
            remembered_[3 * c + 2] = remembered_[3 * c + 1];
            remembered_[3 * c + 1] = remembered_[3 * c];
            --counters_[c];
            const int symbol = enteringSymbol(c, counters_[c]);
            remembered_[3 * c] = symbol;
            show(c, k, symbol);
            place(c, k, -slotHeight);
        }
        int dy = 0;
        if (counters_[c] > -5)
            dy = spinStepY;
        else if (counters_[c] == -5 && bounceSteps_[c] < 2)
            dy = spinReverseArray[bounceSteps_[c]];
        if (dy != 0)
            for (int k = 0; k < elementsPerReel; ++k) place(c, k, ys_[c][k] + dy);
        if (counters_[c] == -5) {
            if (bounceSteps_[c] < 2) {
                ++bounceSteps_[c];
            } else if (c == 4) {
                running_ = false;
                timers_.removeInterval(kStopTimer);
                auto done = std::move(onStopped_);
                onStopped_ = nullptr;
                if (done) done();
                return;
            }
        }
    }
}

// The symbol entering reel c at the top when its counter has just become
// `counter`: the result's bottom, middle and top symbol at -2, -3, -4, and
// fillers otherwise that differ from the two symbols below them (and, right
// before the result, from the result symbols that will stand below them).
int NineLineReels::enteringSymbol(int reel, int counter) {
    const int below1 = remembered_[3 * reel + 1];
    const int below2 = remembered_[3 * reel + 2];
    const int top = result_[3 * reel], middle = result_[3 * reel + 1],
              bottom = result_[3 * reel + 2];
    switch (counter) {
        case 0: {
            const int avoid[] = {below1, below2, bottom};
            return math_.getRandomSlot(avoid, true);
        }
        case -1: {
            const int avoid[] = {below1, below2, bottom, middle};
            return math_.getRandomSlot(avoid, true);
        }
        case -2:
            return bottom;
        case -3:
            return middle;
        case -4:
            SoundManager::initSimpleSound("SoundKStopSpin");
            return top;
        default: {
            const int avoid[] = {below1, below2};
            return math_.getRandomSlot(avoid, true);
        }
    }
}

void NineLineReels::place(int reel, int k, int y) {
    ys_[reel][k] = y;
    DisplayObject& el = *elements_[reel][k];
    el.setY(y);
    // Only the three rows of the window show; the element waiting above it
    // (or just below it) is hidden, so the artwork needs no mask.
    el.setVisible(y > -slotHeight / 2 && y < wrapY - slotHeight / 2);
}

void NineLineReels::show(int reel, int k, int symbol) {
    symbols_[reel][k] = symbol;
    elements_[reel][k]->gotoAndStop(symbol + 1);
}

DisplayObject* NineLineReels::elementAt(int reel, int row) const {
    if (reel < 0 || reel >= 5) return nullptr;
    for (int k = 0; k < elementsPerReel; ++k)
        if (ys_[reel][k] == slotHeight * row && elements_[reel][k]) return elements_[reel][k].get();
    return nullptr;
}

int NineLineReels::symbolAt(int reel, int row) const {
    if (reel < 0 || reel >= 5) return -1;
    for (int k = 0; k < elementsPerReel; ++k)
        if (ys_[reel][k] == slotHeight * row) return symbols_[reel][k];
    return -1;
}

void NineLineReels::highlightBonus(int position) {
    if (DisplayObject* el = elementAt(position / 3, position % 3))
        el->gotoAndStop(highlightedBonusState);
}

}  // namespace corvana
