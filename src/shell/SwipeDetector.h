#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/ScopedListener.h"

namespace corvana {

// A downward swipe over a touch area: a press records its vertical position;
// a release, the pointer leaving the area or a roll-out ends the touch, and it
// is a swipe when the pointer is then more than `minDistance` units (in the
// area's own coordinates) below the press. The recorded position is cleared
// in either case.
class SwipeDetector {
public:
    SwipeDetector(double minDistance, std::function<void()> onSwipe);
    ~SwipeDetector();
    SwipeDetector(const SwipeDetector&) = delete;
    SwipeDetector& operator=(const SwipeDetector&) = delete;

    // Attaches the handlers to the area (detaching from an earlier one).
    void attach(DisplayObject& area);
    void detach();
    bool attached() const { return !handlers_.empty(); }
    // The vertical position of the press in progress, -1 for none.
    double startTouchY() const { return startTouchY_.value_or(-1); }

private:
    void end(const PointerEvent& event);

    double minDistance_;
    std::function<void()> onSwipe_;
    std::vector<ScopedListener> handlers_;
    std::optional<double> startTouchY_;
};

}  // namespace corvana
