/*
 * Runs timers, display frames and posted tasks on a virtual clock that only advance() moves. Each
 * step of advance() takes the earliest due moment, sets the clock to it, fires one timer or frame,
 * and drains posted work before choosing again. The mutex covers just the posted queue, so other
 * threads may post, while timers, frames and the clock belong to the thread calling advance().
 */
#include "platform/ManualEventLoop.h"

#include <chrono>
#include <thread>

namespace corvana {

ManualEventLoop::ManualEventLoop(TimeMs wallClockStartMs) : wallStart_(wallClockStartMs) {}

void ManualEventLoop::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

TimerId ManualEventLoop::setTimeout(TimeMs delayMs, std::function<void()> fn) {
    return timers_.add(now_ + std::max<TimeMs>(0, delayMs), 0, std::move(fn));
}

TimerId ManualEventLoop::setInterval(TimeMs periodMs, std::function<void()> fn) {
    // At least 1, because a period of 0 is what setTimeout passes for a one-shot timer.
    TimeMs period = std::max<TimeMs>(1, periodMs);
    return timers_.add(now_ + period, period, std::move(fn));
}

void ManualEventLoop::cancel(TimerId id) {
    timers_.cancel(id);
}

void ManualEventLoop::setFrameHandler(std::function<void()> onFrame) {
    frameHandler_ = std::move(onFrame);
    frameBase_ = now_;
    frameIndex_ = 1;
}

TimeMs ManualEventLoop::nextFrameDue() const {
    // Computed from the index, so rounding does not add up: at 60 frames per second the frames
    // would fall at 17, 33 and 50 ms.
    return frameBase_ + (frameIndex_ * 1000 + kFramesPerSecond / 2) / kFramesPerSecond;
}

bool ManualEventLoop::hasPending() const {
    std::lock_guard<std::mutex> lock(postMutex_);
    return !posted_.empty();
}

void ManualEventLoop::runPending() {
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(postMutex_);
            if (posted_.empty()) return;
            fn = std::move(posted_.front());
            posted_.pop_front();
        }
        // Runs unlocked, because the task may itself call post().
        invokeGuarded(fn, "posted task");
    }
}

void ManualEventLoop::settle() {
    runPending();
    if (!busy_) return;
    while (busy_() || hasPending()) {
        if (!hasPending()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        runPending();
    }
}

void ManualEventLoop::advance(TimeMs ms) {
    const TimeMs end = now_ + std::max<TimeMs>(0, ms);
    settle();
    for (;;) {
        auto timerDue = timers_.nextDue();
        // end + 1 stands for nothing due within this call.
        TimeMs frameDue = frameHandler_ ? nextFrameDue() : end + 1;
        TimeMs next = std::min(timerDue.value_or(end + 1), frameDue);
        if (next > end) break;
        now_ = std::max(now_, next);
        // A timer due at the same moment as a frame fires first.
        if (timerDue && *timerDue <= frameDue) {
            timers_.fireOne(now_);
        } else {
            // Counted before the call, so a handler that calls setFrameHandler keeps its fresh
            // index; the copy keeps the running function alive.
            ++frameIndex_;
            auto handler = frameHandler_;
            invokeGuarded(handler, "display frame");
        }
        settle();
    }
    now_ = end;
    settle();
}

}  // namespace corvana
