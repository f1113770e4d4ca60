#pragma once

#include <vector>

#include "platform/DisplayObject.h"

namespace corvana {

class EventLoop;

// The root of the display tree, sized in window pixels (logical). It advances
// every playing timeline once per display frame, runs the frame listeners,
// and turns pointer input into element events:
//  - down: Press on the element under the pointer (and its ancestors);
//  - up: Release on the element under the pointer, then Click on the
//    innermost element that holds both the down and the up element;
//  - move: RollOut and Leave on every element the pointer is no longer over
//    (each element only, innermost first); the same when the pointer leaves
//    the window.
class Stage : public DisplayObject {
public:
    Stage(double width, double height);
    ~Stage() override;

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    void resize(double width, double height);

    // Drives the display frames from the loop (the stage stops doing so when
    // destroyed). Without it tests may call tick() themselves.
    void attach(EventLoop& loop);
    void tick();
    std::uint64_t framesTicked() const { return frames_; }

    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void pointerLeftWindow();
    bool pointerIsDown() const { return down_ != nullptr; }
    // Whether the element under the pointer (or an ancestor) shows the hand.
    bool handCursorWanted() const;

    // Resize notification for the application (the host lays itself out again).
    std::function<void(double, double)> onResize;

private:
    std::vector<DisplayPtr> hoverChain(double x, double y);
    void updateHover(double x, double y, bool outside);

    double width_, height_;
    EventLoop* loop_ = nullptr;
    std::uint64_t frames_ = 0;
    DisplayPtr down_;
    std::vector<std::weak_ptr<DisplayObject>> hover_;  // innermost first
    double lastX_ = -1, lastY_ = -1;
};

}  // namespace corvana
