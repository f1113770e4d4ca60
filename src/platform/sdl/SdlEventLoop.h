#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/EventLoop.h"
#include "platform/TimerQueue.h"

union SDL_Event;

namespace corvana {

// The application's loop on SDL: window and input events, timers on a
// monotonic clock, display frames at the fixed rate and work posted from
// other threads, one after the other on the calling thread. Between them it
// sleeps in SDL_WaitEventTimeout until the next timer or frame is due;
// post() wakes it with an SDL user event.
class SdlEventLoop : public EventLoop {
public:
    SdlEventLoop();  // SDL's event subsystem must be initialised
    ~SdlEventLoop() override;

    TimeMs now() const override;
    TimeMs wallClockMs() const override;
    void post(std::function<void()> fn) override;
    TimerId setTimeout(TimeMs delayMs, std::function<void()> fn) override;
    TimerId setInterval(TimeMs periodMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    void setFrameHandler(std::function<void()> onFrame) override;

    // Every SDL event except the loop's own wake-ups.
    std::function<void(const SDL_Event&)> onEvent;

    // Runs until quit() is called (an SDL_QUIT event only reaches onEvent).
    void run();
    void quit() { quit_ = true; }
    // Runs the work posted so far (the store's results a quit still waits for).
    void runPosted();

private:
    void fireDue();
    TimeMs nextFrameDue() const;

    const std::chrono::steady_clock::time_point start_;
    TimerQueue timers_;
    std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
    std::uint32_t wakeEvent_ = 0;
    std::atomic<bool> wakePending_{false};
    std::function<void()> frameHandler_;
    TimeMs frameBase_ = 0;
    std::int64_t frameIndex_ = 0;
    bool quit_ = false;
};

}  // namespace corvana
