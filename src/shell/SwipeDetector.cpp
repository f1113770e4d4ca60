/*
 * Turns the pointer events of one area into a callback for a downward swipe, comparing the height
 * of a press with that of the event that ends it.
 */
#include "shell/SwipeDetector.h"

namespace corvana {

SwipeDetector::SwipeDetector(double minDistance, std::function<void()> onSwipe)
    : minDistance_(minDistance), onSwipe_(std::move(onSwipe)) {}

SwipeDetector::~SwipeDetector() {
    detach();
}

void SwipeDetector::attach(DisplayObject& area) {
    detach();
    handlers_.emplace_back(area, PointerEventType::Press,
                           [this](const PointerEvent& e) { startTouchY_ = e.localY; });
    for (PointerEventType type :
         {PointerEventType::Release, PointerEventType::Leave, PointerEventType::RollOut})
        handlers_.emplace_back(area, type, [this](const PointerEvent& e) { end(e); });
}

void SwipeDetector::detach() {
    handlers_.clear();
    startTouchY_.reset();
}

void SwipeDetector::end(const PointerEvent& event) {
    // With a minimum of 50, a press at 100 needs an end beyond 150; exactly 150 is no swipe.
    const bool swipe = startTouchY_ && event.localY - *startTouchY_ > minDistance_;
    // Cleared before the callback, so a roll-out after a release cannot fire twice.
    startTouchY_.reset();
    if (swipe && onSwipe_) onSwipe_();
}

}  // namespace corvana
