/*
 * Animates a win as a count on a named interval, passing the progress to a caller's show function
 * and changing the background sound near the end. start sets the state, tick advances it, and the
 * tick that finds the count complete removes the interval and calls done.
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

TakeWinCounter::Show TakeWinCounter::balanceAndRemainder(const Terminal& terminal,
                                                         DisplayObject& balance,
                                                         DisplayObject& remaining) {
    // The terminal and both elements are captured by reference, so they must outlive the returned
    // function.
    return [&terminal, &balance, &remaining](int collected, int toCount) {
        const auto chips = static_cast<long long>(
            std::floor(static_cast<double>(terminal.credits()) / terminal.denomination));
        // With 105 chips, 20 to count and 5 collected, the balance shows 90 and the remainder 15.
        balance.setText(std::to_string(chips - toCount + collected));
        remaining.setText(std::to_string(toCount - collected));
    };
}

// The volume is raised to at least 1 because tick divides by it.
TakeWinCounter::TakeWinCounter(IntervalsHolder& timers, std::string timerName,
                               std::string slowSound, std::string fastSound, int volume)
    : timers_(timers),
      timerName_(std::move(timerName)),
      slowSound_(std::move(slowSound)),
      fastSound_(std::move(fastSound)),
      volume_(std::max(1, volume)) {}

TakeWinCounter::~TakeWinCounter() {
    stop();
}

void TakeWinCounter::start(int toCount, Show show, std::function<void()> done) {
    slow_ = true;
    collected_ = 0;
    // A negative win counts as 0 and so ends on the first tick.
    toCount_ = std::max(0, toCount);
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
    // Only the interval goes; the take sound is left as it is.
    timers_.removeInterval(timerName_);
}

void TakeWinCounter::tick() {
    if (collected_ != toCount_) {
        const int remainder = toCount_ - collected_;
        // Rounds up in integers: at volume 9, a remainder of 100 gives 108 / 9 = 12, and a
        // remainder of 1 still gives 1. The count therefore always advances and lands exactly on
        // toCount_.
        const int step = std::min(remainder, (remainder + volume_ - 1) / volume_);
        if (show_) show_(collected_, toCount_);
        collected_ += step;
        if (slow_ && collected_ >= 0.9 * toCount_) {
            SoundManager::removeAllSounds();
            SoundManager::initBackgroundSound(fastSound_);
            slow_ = false;
        }
        return;
    }
    // Cleared before done runs, so a start made from inside done is not undone here.
    running_ = false;
    timers_.removeInterval(timerName_);
    // done may start the next round (and this counter) again.
    auto done = done_;
    if (done) done();
}

}  // namespace corvana
