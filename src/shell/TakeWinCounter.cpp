/*
 * Counts a win up in steps on a named interval and shows each stage, without moving any credits
 * itself. start resets the counters and adds the interval; each tick shows the values before its
 * step, then adds the step, until a tick finds nothing left and calls done. That finishing tick
 * shows nothing, so the last values shown still lack the final step.
 */
#include "shell/TakeWinCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "account/Terminal.h"
#include "platform/DisplayObject.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

// The lambda keeps references, so terminal and both elements must outlive it. With 246 whole
// chips, a win of 40 and 10 collected it writes 216 and 30.
TakeWinCounter::Show TakeWinCounter::balanceAndRemainder(const Terminal& terminal,
                                                         DisplayObject& balance,
                                                         DisplayObject& remaining) {
    return [&terminal, &balance, &remaining](int collected, int toCount) {
        const auto chips = static_cast<long long>(
            std::floor(static_cast<double>(terminal.credits()) / terminal.denomination));
        balance.setText(std::to_string(chips - toCount + collected));
        remaining.setText(std::to_string(toCount - collected));
    };
}

TakeWinCounter::TakeWinCounter(IntervalsHolder& timers, std::string timerName,
                               std::string slowSound, std::string fastSound, int takeWinVolume)
    : timers_(timers),
      timerName_(std::move(timerName)),
      slowSound_(std::move(slowSound)),
      fastSound_(std::move(fastSound)),
      takeWinVolume_(std::max(1, takeWinVolume)) {}

TakeWinCounter::~TakeWinCounter() {
    stop();
}

void TakeWinCounter::start(int toCount, Show show, std::function<void()> done) {
    takeSlow_ = true;
    takeWinCollected_ = 0;
    takeWinPaid_ = std::max(0, toCount);
    show_ = std::move(show);
    done_ = std::move(done);
    running_ = true;
    SoundManager::removeAllSounds();
    SoundManager::initBackgroundSound(slowSound_);
    timers_.addInterval(timerName_, kTickMs, [this] { tick(); });
}

void TakeWinCounter::stop() {
    if (!running_) return;
    running_ = false;
    timers_.removeInterval(timerName_);
}

void TakeWinCounter::tick() {
    if (takeWinCollected_ != takeWinPaid_) {
        const int remainder = takeWinPaid_ - takeWinCollected_;
        // Rounds up, so the step is at least 1 and the count ends: with volume 9, 100 left gives
        // 108 / 9 = 12, and 5 left gives 1.
        const int step = std::min(remainder, (remainder + takeWinVolume_ - 1) / takeWinVolume_);
        if (show_) show_(takeWinCollected_, takeWinPaid_);
        takeWinCollected_ += step;
        if (takeSlow_ && takeWinCollected_ >= 0.9 * takeWinPaid_) {
            SoundManager::removeAllSounds();
            SoundManager::initBackgroundSound(fastSound_);
            takeSlow_ = false;
        }
        return;
    }
    // Ended before done_ runs: a start from inside it adds an interval of the same name, which a
    // later removal would take away.
    running_ = false;
    timers_.removeInterval(timerName_);
    // done may start the next round (and this counter) again.
    auto done = done_;
    if (done) done();
}

}  // namespace corvana
