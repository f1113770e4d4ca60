#include "shell/SwipeDetector.h"

namespace corvana {

SwipeDetector::SwipeDetector(double minDistance, std::function<void()> onSwipe)
    : minDistance_(minDistance), onSwipe_(std::move(onSwipe)) {}

SwipeDetector::~SwipeDetector() {
    detach();
}

void SwipeDetector::attach(DisplayObject& area) {
    detach();
    area_ = area.shared();
    if (!area_) return;  // an element not owned by a shared pointer cannot be tracked
    handlers_.push_back(area.on(PointerEventType::Press,
                                [this](const PointerEvent& e) { startTouchY_ = e.localY; }));
    for (PointerEventType type :
         {PointerEventType::Release, PointerEventType::Leave, PointerEventType::RollOut})
        handlers_.push_back(area.on(type, [this](const PointerEvent& e) { end(e); }));
}

void SwipeDetector::detach() {
    if (area_)
        for (ListenerId id : handlers_) area_->off(id);
    handlers_.clear();
    area_.reset();
    startTouchY_.reset();
}

void SwipeDetector::end(const PointerEvent& event) {
    const bool swipe = startTouchY_ && event.localY - *startTouchY_ > minDistance_;
    startTouchY_.reset();
    if (swipe && onSwipe_) onSwipe_();
}

}  // namespace corvana
