/*
 * Runs posted tasks, timers, display frames and SDL events in turn on the thread that calls run().
 * A round takes the posted tasks, then the due timers and at most one frame, then whatever those
 * posted, and sleeps until something is due or an event arrives. post() shares posted_ with that
 * thread under postMutex_; timers_, quit_ and the frame fields have no lock, so they belong to the
 * loop's thread.
 */
#include "platform/sdl/SdlEventLoop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/DebugLog.h"

namespace corvana {

SdlEventLoop::SdlEventLoop() : start_(std::chrono::steady_clock::now()) {
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ == static_cast<std::uint32_t>(-1)) {
        wakeEvent_ = 0;
        debug::line("SdlEventLoop: no user event left; posted work is picked up at the next tick");
    }
}

SdlEventLoop::~SdlEventLoop() = default;

TimeMs SdlEventLoop::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

TimeMs SdlEventLoop::wallClockMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void SdlEventLoop::post(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted_.push_back(std::move(fn));
    }
    // One wake-up event in the queue is enough however much is posted.
    if (wakeEvent_ != 0 && !wakePending_.exchange(true)) {
        SDL_Event e{};
        e.type = wakeEvent_;
        // A failed push clears the flag again; otherwise later posts would take a wake-up to be
        // under way and push none.
        if (SDL_PushEvent(&e) < 0) wakePending_ = false;
    }
}

TimerId SdlEventLoop::setTimeout(TimeMs delayMs, std::function<void()> fn) {
    return timers_.add(now() + std::max<TimeMs>(0, delayMs), 0, std::move(fn));
}

TimerId SdlEventLoop::setInterval(TimeMs periodMs, std::function<void()> fn) {
    const TimeMs period = std::max<TimeMs>(1, periodMs);
    return timers_.add(now() + period, period, std::move(fn));
}

void SdlEventLoop::cancel(TimerId id) {
    timers_.cancel(id);
}

void SdlEventLoop::setFrameHandler(std::function<void()> onFrame) {
    frameHandler_ = std::move(onFrame);
    frameBase_ = now();
    frameIndex_ = 1;
}

TimeMs SdlEventLoop::nextFrameDue() const {
    // Counted from frameBase_, not from the last frame, so rounding does not add up: at 30 frames
    // a second, frames 1, 2 and 3 would fall due at 33, 67 and 100 ms.
    return frameBase_ + (frameIndex_ * 1000 + kFramesPerSecond / 2) / kFramesPerSecond;
}

void SdlEventLoop::runPosted() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // Taking the queue out lets the tasks run unlocked, so they may call post() themselves;
        // what they add waits for the next batch.
        batch.swap(posted_);
    }
    for (auto& fn : batch) invokeGuarded(fn, "posted task");
}

void SdlEventLoop::fireDue() {
    const TimeMs at = now();
    // Bounded, so a flood of due timers cannot starve input and drawing.
    for (int i = 0; i < 1000 && timers_.fireOne(at); ++i) {
    }
    if (frameHandler_ && at >= nextFrameDue()) {
        // A late frame is drawn once; the missed ones are skipped, not replayed.
        const std::int64_t due = ((at - frameBase_) * kFramesPerSecond) / 1000;
        // At 30 frames a second and 33 ms, due is still 0; the first operand moves the index on to
        // 2, or frame 1 would be drawn twice.
        frameIndex_ = std::max(frameIndex_ + 1, due + 1);
        auto handler = frameHandler_;
        invokeGuarded(handler, "display frame");
    }
}

void SdlEventLoop::run() {
    quit_ = false;
    SDL_Event e;
    auto deliver = [&](const SDL_Event& ev) {
        if (wakeEvent_ != 0 && ev.type == wakeEvent_) {
            wakePending_ = false;
            return;
        }
        if (onEvent) invokeGuarded([&] { onEvent(ev); }, "input event");
    };
    while (!quit_) {
        runPosted();
        fireDue();
        runPosted();
        if (quit_) break;
        TimeMs wait = 250;
        const TimeMs t = now();
        if (auto due = timers_.nextDue()) wait = std::min(wait, *due - t);
        if (frameHandler_) wait = std::min(wait, nextFrameDue() - t);
        {
            std::lock_guard<std::mutex> lock(postMutex_);
            if (!posted_.empty()) wait = 0;
        }
        // The wait is negative when a timer is overdue, and SDL would take -1 as no time limit.
        if (SDL_WaitEventTimeout(&e, static_cast<int>(std::max<TimeMs>(0, wait))) == 1) {
            deliver(e);
            while (!quit_ && SDL_PollEvent(&e) == 1) deliver(e);
        }
    }
}

}  // namespace corvana
