#pragma once

#include <functional>
#include <string>

namespace corvana {

class DisplayObject;
class IntervalsHolder;
class Terminal;

// The take-win count-up: a win shown flowing into the balance. A named 40 ms
// interval moves ceil(remainder / takeWinVolume) credits per tick; each tick first
// shows the values from before its step, so the first tick shows the whole
// win still to count and a win of 0 ends on the first tick. A background
// sound plays the slow take sound and switches to the fast one once 90 % are
// counted. The caller credits the win beforehand: this only shows it.
class TakeWinCounter {
public:
    static constexpr int kTickMs = 40;

    // show(collected, toCount) runs on every tick before its step.
    using Show = std::function<void(int collected, int toCount)>;

    // The usual show of a take whose win is already in the credits: `balance`
    // gets the balance in whole chips less what is still to count,
    // `remaining` what is still to count.
    static Show balanceAndRemainder(const Terminal& terminal, DisplayObject& balance,
                                    DisplayObject& remaining);

    TakeWinCounter(IntervalsHolder& timers, std::string timerName, std::string slowSound,
                   std::string fastSound, int takeWinVolume = 9);
    ~TakeWinCounter();
    TakeWinCounter(const TakeWinCounter&) = delete;
    TakeWinCounter& operator=(const TakeWinCounter&) = delete;

    // Stops all sounds, starts the slow sound and the interval.
    void start(int toCount, Show show, std::function<void()> done);
    // Removes the interval without calling done.
    void stop();

    bool running() const { return running_; }
    bool takeSlow() const { return takeSlow_; }
    int takeWinCollected() const { return takeWinCollected_; }
    int takeWinPaid() const { return takeWinPaid_; }
    int takeWinVolume() const { return takeWinVolume_; }

private:
    void tick();

    IntervalsHolder& timers_;
    std::string timerName_, slowSound_, fastSound_;
    int takeWinVolume_;
    bool running_ = false;
    bool takeSlow_ = false;
    int takeWinCollected_ = 0;
    int takeWinPaid_ = 0;
    Show show_;
    std::function<void()> done_;
};

}  // namespace corvana
