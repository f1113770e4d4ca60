#include "games/core/WinCycle.h"

#include <utility>

#include "shell/IntervalsHolder.h"

namespace corvana {

WinCycle::WinCycle(IntervalsHolder& timers, std::string timerName, Hooks hooks)
    : timers_(timers), timerName_(std::move(timerName)), hooks_(std::move(hooks)) {}

void WinCycle::start(std::size_t count) {
    stop();
    count_ = count;
    index_ = 0;
    if (count_ == 0) {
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
    index_ = index;
    const int duration = hooks_.showWinAction(index);
    if (duration <= 0) {
        next();
        return;
    }
    timers_.addTimeout(timerName_, duration, [this] { next(); });
}

void WinCycle::next() {
    // Done with the action's time-out, fired or not.
    timers_.removeTimeout(timerName_);
    if (index_ + 1 >= count_) {
        index_ = count_;
        if (hooks_.finished) hooks_.finished();
        return;
    }
    if (hooks_.hideWinAction) hooks_.hideWinAction(index_);
    show(index_ + 1);
}

}  // namespace corvana
