#pragma once

#include <functional>

#include "games/core/FramePlayback.h"
#include "platform/DisplayObject.h"

namespace corvana {

// One lily pad of game 58's pond. Its states: 1 idle, 2 the attack from the
// water, 3 moving right, 4 moving left, 5 sinking; each state carries its
// animation `nenuphar_mc`. A sunk pad leaves the pond.
class QuillonBonusNenuphar {
public:
    static constexpr int nenupharSize = 85;
    static constexpr int columns = 5;
    static constexpr int idleState = 1;
    static constexpr int attackState = 2;
    static constexpr int rightState = 3;
    static constexpr int leftState = 4;
    static constexpr int sinkState = 5;

    // Pad `index` (0..20) in `layer`, in column index mod 5 and row index / 5.
    QuillonBonusNenuphar(int index, DisplayObject& layer);
    ~QuillonBonusNenuphar();
    QuillonBonusNenuphar(const QuillonBonusNenuphar&) = delete;
    QuillonBonusNenuphar& operator=(const QuillonBonusNenuphar&) = delete;

    int index() const { return index_; }
    int column() const { return index_ % columns; }
    int row() const { return index_ / columns; }
    DisplayObject& view() const { return *view_; }
    // Still in the pond (not sunk or removed).
    bool inPond() const { return view_->parent() != nullptr; }

    // Idle, its animation restarted at a random frame.
    void idle();
    // Gliding in the direction (+1 right, -1 left).
    void glide(int direction);
    void setX(int x) { view_->setX(x); }
    // Sinks and leaves the pond when its animation has ended.
    void sink();
    // The attack from the water; `done` runs when its animation has ended.
    void attack(std::function<void()> done);
    // Leaves the pond at once.
    void remove();

private:
    DisplayObject& animation() const;
    void playState(int state, std::function<void()> onEnd);

    int index_;
    DisplayPtr view_;
    FramePlayback playback_;
};

}  // namespace corvana
