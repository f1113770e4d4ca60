#pragma once

#include <functional>
#include <memory>

#include "platform/DisplayObject.h"

namespace corvana {

// Plays an artwork animation once from a frame to its end and reports each
// frame shown: the bonus rounds react to what the artwork carries on a frame
// (a multiplier text, a falling item, a book fully open) and continue when it
// has ended.
//
// onFrame runs for the starting frame at once and then on every displayed
// frame before the last; onEnd runs once when the last frame is shown (also
// when the artwork's sequence stops early, so a round never hangs on artwork).
// The listener is removed before onEnd runs, when cancel() is called (also
// from inside onFrame) and when the playback is destroyed.
class FramePlayback {
public:
    FramePlayback() = default;
    ~FramePlayback() { cancel(); }
    FramePlayback(const FramePlayback&) = delete;
    FramePlayback& operator=(const FramePlayback&) = delete;

    // Plays from frame 1.
    void start(DisplayObject& element, std::function<void(int frame)> onFrame,
               std::function<void()> onEnd) {
        start(element, 1, std::move(onFrame), std::move(onEnd));
    }
    void start(DisplayObject& element, int fromFrame, std::function<void(int frame)> onFrame,
               std::function<void()> onEnd);
    void cancel();
    bool running() const { return id_ != 0; }

private:
    void onDisplayedFrame();

    std::weak_ptr<DisplayObject> element_;
    DisplayObject* raw_ = nullptr;
    bool owned_ = false;  // held by a shared pointer (artwork elements are)
    ListenerId id_ = 0;
    std::function<void(int)> onFrame_;
    std::function<void()> onEnd_;
};

}  // namespace corvana
