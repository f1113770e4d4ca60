#pragma once

#include <functional>

#include "platform/DisplayObject.h"

namespace corvana {

// One game button of the lobby: the game's picture (the game's tile state of its
// game_image_mc), state 1 normal and 2 highlighted, and a coming-soon ribbon.
// A touch on a button that is not coming soon starts its game through
// onStart; a coming-soon button ignores touches.
class GameSelectorBtn {
public:
    static constexpr int kStateNormal = 1;
    static constexpr int kStateHighlighted = 2;

    // `tile` is the state of the picture; 0 or below shows the blank first state.
    GameSelectorBtn(int gameId, int tile, bool comingSoon, std::function<void(int gameId)> onStart);
    GameSelectorBtn(const GameSelectorBtn&) = delete;
    GameSelectorBtn& operator=(const GameSelectorBtn&) = delete;

    const int gameId;
    const bool comingSoon;

    DisplayObject& view() const { return *view_; }
    const DisplayPtr& viewPtr() const { return view_; }
    void setHighlighted(bool on);
    bool highlighted() const { return view_->currentFrame() == kStateHighlighted; }

private:
    DisplayPtr view_;
};

}  // namespace corvana
