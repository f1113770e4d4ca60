/*
 * Runs one slide at a time: start places the element at full distance, each interval tick moves it
 * closer, and the last tick stops the interval before reporting the end.
 */
#include "games/core/SlideIn.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shell/IntervalsHolder.h"

namespace corvana {

// At least one step, as step() divides by steps_.
SlideIn::SlideIn(IntervalsHolder& timers, std::string timerName, int steps, int stepMs)
    : timers_(timers),
      timerName_(std::move(timerName)),
      steps_(std::max(1, steps)),
      stepMs_(std::max(1, stepMs)) {}

SlideIn::~SlideIn() {
    stop();
}

void SlideIn::start(double distance, std::function<void(double)> place,
                    std::function<void()> done) {
    distance_ = distance;
    place_ = std::move(place);
    done_ = std::move(done);
    step_ = 0;
    running_ = true;
    if (place_) place_(distance_);
    timers_.addInterval(timerName_, stepMs_, [this] { step(); });
}

void SlideIn::stop() {
    if (!running_) return;
    running_ = false;
    timers_.removeInterval(timerName_);
}

void SlideIn::step() {
    ++step_;
    // With distance 600 and 12 steps the offsets run 550, 500 and so on to exactly 0.
    const double offset = std::round(distance_ * (steps_ - step_) / steps_);
    if (place_) place_(offset);
    if (step_ < steps_) return;
    // Stopping after done would remove the interval of a slide that done started.
    stop();
    // done may start another slide.
    auto done = std::move(done_);
    if (done) done();
}

}  // namespace corvana
