/*
 * Steps through a list of actions by letting show and showWinAnimation call each other, through
 * the time-out or directly when an action takes no time. showWinAction must be set, while the
 * other two hooks may be empty. stop only cancels the time-out and leaves the index and flags as
 * they were.
 */
#include "games/core/WinCycle.h"

#include <utility>

#include "shell/IntervalsHolder.h"

namespace corvana {

WinCycle::WinCycle(IntervalsHolder& timers, std::string timerName, Hooks hooks)
    : timers_(timers), timerName_(std::move(timerName)), hooks_(std::move(hooks)) {}

void WinCycle::start(std::size_t count) {
    stop();
    count_ = count;
    winActionIndex_ = 0;
    showWinStarted_ = false;
    animationEnded_ = false;
    if (count_ == 0) {
        animationEnded_ = true;
        if (hooks_.finished) hooks_.finished();
        return;
    }
    show(0);
}

void WinCycle::stop() {
    timers_.removeTimeout(timerName_);
}

void WinCycle::show(std::size_t index) {
    timers_.removeTimeout(timerName_);
    winActionIndex_ = index;
    showWinStarted_ = true;
    const int duration = hooks_.showWinAction(index);
    if (duration <= 0) {
        showWinAnimation();
        return;
    }
    timers_.addTimeout(timerName_, duration, [this] { showWinAnimation(); });
}

void WinCycle::showWinAnimation() {
    // Done with the action's time-out, fired or not.
    timers_.removeTimeout(timerName_);
    // With two actions, index 0 is hidden and 1 shown; after 1 the index becomes 2 and `finished`
    // runs, the last action staying unhidden.
    if (winActionIndex_ + 1 >= count_) {
        winActionIndex_ = count_;
        animationEnded_ = true;
        if (hooks_.finished) hooks_.finished();
        return;
    }
    if (hooks_.hideWinAction) hooks_.hideWinAction(winActionIndex_);
    show(winActionIndex_ + 1);
}

}  // namespace corvana
