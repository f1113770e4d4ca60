#pragma once

#include <functional>
#include <span>
#include <string>

#include "games/core/ControlTable.h"
#include "shell/SwipeDetector.h"

namespace corvana {

class DisplayObject;
class InputInterface;
class IntervalsHolder;

// The round machinery both game families share: the page status and the enable mask it
// applies, the control listener over the family's control table, autoplay (the lead-in,
// blocking names overridden, button 7 alone, the next spin, setting it aside and taking it
// up again) and the downward swipe over the reels that spins. The family gives its control
// table and its timer names; the page gives its spin.
//
// Status -1 is busy (every button off); the statuses from 0 up are the page's waiting
// states, each with the mask its control table gives.
class GameRound {
public:
    // The family's names and times.
    struct Config {
        // Time-out from the autoplay request to its first spin.
        std::string autoPlayLeadInTimer;
        int autoPlayLeadInMs = 1000;
        // Time-out to the next spin of autoplay; empty: the next spin starts at once.
        std::string nextSpinTimer;
        int nextSpinMs = 500;
        // A swipe is a downward drag of more than this many units.
        double swipeDistance = 50;
    };
    // What the page does for the round.
    struct Hooks {
        // Starts a spin (it checks that it can be paid).
        std::function<void()> spin;
        // Whether the balance pays the next spin.
        std::function<bool()> spinAffordable;
        // Shows or hides the autoplay indicator.
        std::function<void(bool shown)> showAutoPlay;
    };

    // What the status waiting for a spin does beyond the spin and autoplay.
    struct WaitingForSpin {
        std::function<void()> leave{};
        std::function<void()> openInfo{};
        std::function<void(int lines)> selectLines{};
        std::function<void()> nextBet{};
        std::function<void()> maximumBet{};
    };

    // The blocking name set while the listener runs.
    static constexpr const char* clickBlock = "click";
    // The index that spins, and that stops autoplay in any status.
    static constexpr int spinIndex = 7;
    static constexpr int busyStatus = -1;
    // The status that waits for a spin, where the swipe spins.
    static constexpr int waitForSpinStatus = 0;

    GameRound(InputInterface& input, IntervalsHolder& timers, Config config, Hooks hooks);
    ~GameRound();
    GameRound(const GameRound&) = delete;
    GameRound& operator=(const GameRound&) = delete;

    // The family's control table; filled by the page while it is built.
    ControlTable& controls() { return controls_; }
    // The rows of the status waiting for a spin, as both families map it: 0 leaves (the
    // swipe taken off first), 1 opens the info pages, 2 to 6 play the lines of
    // `linesByIndex` in turn, 7 spins, 8 and 9 the next and the maximum bet, 17 asks for
    // autoplay.
    void fillWaitingForSpin(std::span<const int, 5> linesByIndex, WaitingForSpin actions);
    // Makes onInput the input's control listener.
    void listenToControls();
    const ControlTable& controls() const { return controls_; }

    int status() const { return status_; }
    // Stores the status and applies its mask, except while autoplay runs.
    void setStatus(int status);

    // The control listener: under the blocking name "click", index 7 stops a running
    // autoplay; any other index runs what the table gives for the current status.
    void onInput(int index);

    bool autoPlay() const { return autoPlay_; }
    // Busy, the indicator shown, the lead-in time-out and its sound; nothing when the
    // next spin cannot be paid.
    void requestAutoPlay();
    // Stops autoplay: the next spin's time-out removed, blocking names obeyed again, its
    // sound, the indicator hidden and the current status's mask applied again.
    void stopAutoPlay();
    // After a round in autoplay: the next spin when it can be paid (after the family's
    // delay), else autoplay stops. Nothing without autoplay.
    void continueAutoPlay();
    // Sets a running autoplay aside (off, without its sound) while the page waits for the
    // player, so the page's own mask applies.
    void setAutoPlayAside();
    // Takes up autoplay set aside before; with it running, only index 7 is enabled.
    void takeUpAutoPlay();
    bool tmpAutoPlay() const { return tmpAutoPlay_; }

    // A downward swipe over `area` sends index 7 through the input while the page waits for
    // a spin.
    void attachSwipe(DisplayObject& area);
    void detachSwipe();
    const SwipeDetector& swipe() const { return swipe_; }

private:
    void startAutoPlay();
    void onSwipe();

    InputInterface& input_;
    IntervalsHolder& timers_;
    Config config_;
    Hooks hooks_;
    ControlTable controls_;
    SwipeDetector swipe_;
    int status_ = busyStatus;
    bool autoPlay_ = false;
    bool tmpAutoPlay_ = false;
};

}  // namespace corvana
