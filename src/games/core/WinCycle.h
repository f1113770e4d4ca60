#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace corvana {

class IntervalsHolder;

// The presentation of a result's wins, as both families run it: the win actions shown one
// after the other on a named time-out, each for the time its showing returns; before the
// next one shows, the one before is hidden. Once the last action's time has passed the
// cycle has finished. An action shown for no time is followed at once.
class WinCycle {
public:
    struct Hooks {
        // Shows action `index`; returns how long it shows, in ms.
        std::function<int(std::size_t index)> showWinAction;
        // Hides action `index` before the next one shows (none: nothing to hide).
        std::function<void(std::size_t index)> hideWinAction;
        // Runs after the last action's time.
        std::function<void()> finished;
    };

    WinCycle(IntervalsHolder& timers, std::string timerName, Hooks hooks);
    WinCycle(const WinCycle&) = delete;
    WinCycle& operator=(const WinCycle&) = delete;

    // Shows the first of `count` actions at once; with none, the cycle finishes at once.
    void start(std::size_t count);
    // Stops the cycle where it stands, without finishing it.
    void stop();
    // The action showing (the count once finished).
    std::size_t current() const { return winActionIndex_; }
    // Whether the first action has shown, and whether the cycle has finished.
    bool showWinStarted() const { return showWinStarted_; }
    bool animationEnded() const { return animationEnded_; }

private:
    void show(std::size_t index);
    // The time-out's step: the end after the last action, else the next one.
    void showWinAnimation();

    IntervalsHolder& timers_;
    std::string timerName_;
    Hooks hooks_;
    std::size_t count_ = 0;
    std::size_t winActionIndex_ = 0;
    bool showWinStarted_ = false;
    bool animationEnded_ = false;
};

}  // namespace corvana
