#pragma once

#include <functional>
#include <string>

namespace corvana {

class IntervalsHolder;

// An element sliding into place in a fixed number of steps on a named interval (the
// book games' info pages and gamble): at the start it stands `distance` away, step j of
// n brings it to round(distance × (n − j) / n) away, and after the last step, at 0, the
// interval is removed and `done` runs. Which coordinate moves, and in which direction,
// is the caller's `place`.
class SlideIn {
public:
    SlideIn(IntervalsHolder& timers, std::string timerName, int steps = 12, int stepMs = 20);
    ~SlideIn();
    SlideIn(const SlideIn&) = delete;
    SlideIn& operator=(const SlideIn&) = delete;

    // Places the element `distance` away at once and starts the slide; a slide already
    // running is replaced.
    void start(double distance, std::function<void(double offset)> place,
               std::function<void()> done);
    // Stops a running slide where it stands, without `done`.
    void stop();
    bool running() const { return running_; }

private:
    void step();

    IntervalsHolder& timers_;
    std::string timerName_;
    int steps_;
    int stepMs_;
    bool running_ = false;
    int step_ = 0;
    double distance_ = 0;
    std::function<void(double)> place_;
    std::function<void()> done_;
};

}  // namespace corvana
