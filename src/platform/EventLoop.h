#pragma once

#include <cstdint>
#include <functional>

namespace corvana {

using TimerId = std::uint64_t;
using TimeMs = std::int64_t;

// The one thread of the system. Every callback the system receives (timers,
// display frames, pointer events, store results, HTTP completions, sound ends)
// is delivered through an EventLoop, one after the other.
//
// Timers fire in order of their due time; timers due at the same millisecond
// fire in the order they were created. An interval's next due time is its
// previous due time plus its period, so it never drifts. Cancelling a timer
// (also from inside its own callback) guarantees it never fires again.
// An exception escaping a callback is caught, written to the debug output,
// and the loop goes on.
class EventLoop {
public:
    virtual ~EventLoop() = default;

    // Milliseconds on the loop's monotonic clock.
    virtual TimeMs now() const = 0;

    // Wall-clock time in milliseconds since the Unix epoch. Scripted runs and
    // tests return a virtual value that moves with now().
    virtual TimeMs wallClockMs() const = 0;

    // Runs fn on the loop as soon as possible, after work already queued.
    // Safe to call from any thread: this is how workers hand results back.
    virtual void post(std::function<void()> fn) = 0;

    virtual TimerId setTimeout(TimeMs delayMs, std::function<void()> fn) = 0;
    virtual TimerId setInterval(TimeMs periodMs, std::function<void()> fn) = 0;
    // Cancelling an unknown or already fired id does nothing.
    virtual void cancel(TimerId id) = 0;

    // Display frames: while a frame handler is set, it is called at the fixed
    // display rate (frame k at round(k * 1000 / kFramesPerSecond) ms after the
    // handler was set), in time order with the timers.
    static constexpr int kFramesPerSecond = 30;
    virtual void setFrameHandler(std::function<void()> onFrame) = 0;

    // Runs a callback, catching and reporting anything it throws. Loops use it
    // for every delivery; it is public so platform code delivering events
    // outside the loop's own queue (pointer events) gets the same guarantee.
    static void invokeGuarded(const std::function<void()>& fn, const char* what);
};

}  // namespace corvana
