#pragma once

#include <deque>
#include <mutex>

#include "platform/EventLoop.h"
#include "platform/TimerQueue.h"

namespace corvana {

// An event loop on virtual time, for tests and scripted runs. Nothing happens
// until advance() or runPending() is called; advance(ms) fires every due timer
// and display frame in time order, so a 40 ms interval fires exactly 25 times
// in one second and tests never sleep.
class ManualEventLoop : public EventLoop {
public:
    explicit ManualEventLoop(TimeMs wallClockStartMs = 1'700'000'000'000);

    TimeMs now() const override { return now_; }
    TimeMs wallClockMs() const override { return wallStart_ + now_; }
    void post(std::function<void()> fn) override;
    TimerId setTimeout(TimeMs delayMs, std::function<void()> fn) override;
    TimerId setInterval(TimeMs periodMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    void setFrameHandler(std::function<void()> onFrame) override;

    // Runs posted work (and work it posts) without moving time.
    void runPending();
    // Moves virtual time forward by ms, firing everything due on the way.
    // Before each step in time, the work in flight is waited for (see
    // setBusyCheck) so results arrive at the same virtual moment every run.
    void advance(TimeMs ms);
    bool hasPending() const;

    // Scripted runs hand work to other threads (store writes, HTTP); this
    // check reports whether such work is still in flight. advance() waits for
    // it (with real sleeps) before moving virtual time.
    void setBusyCheck(std::function<bool()> busy) { busy_ = std::move(busy); }

private:
    void settle();
    TimeMs nextFrameDue() const;

    TimeMs now_ = 0;
    TimeMs wallStart_;
    TimerQueue timers_;
    mutable std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
    std::function<void()> frameHandler_;
    TimeMs frameBase_ = 0;
    std::int64_t frameIndex_ = 0;
    std::function<bool()> busy_;
};

}  // namespace corvana
