#include "games/core/FramePlayback.h"

namespace corvana {

void FramePlayback::start(DisplayObject& element, int fromFrame, std::function<void(int)> onFrame,
                          std::function<void()> onEnd) {
    cancel();
    element_ = element.weak_from_this();
    owned_ = !element_.expired();
    raw_ = &element;
    onFrame_ = std::move(onFrame);
    onEnd_ = std::move(onEnd);
    element.gotoAndPlay(fromFrame);
    id_ = element.addFrameListener([this] { onDisplayedFrame(); });
    onDisplayedFrame();
}

void FramePlayback::cancel() {
    if (id_ == 0) return;
    // The element may be gone with its screen; then so is the listener.
    if (auto element = element_.lock())
        element->removeFrameListener(id_);
    else if (!owned_)
        raw_->removeFrameListener(id_);
    id_ = 0;
}

void FramePlayback::onDisplayedFrame() {
    if (id_ == 0) return;
    DisplayObject& element = *raw_;
    const int frame = element.currentFrame();
    if (frame < element.totalFrames() && element.isPlaying()) {
        if (onFrame_) onFrame_(frame);
        return;
    }
    cancel();
    element.stop();
    // onEnd may start a new playback with this object: hand it over first.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd();
}

}  // namespace corvana
