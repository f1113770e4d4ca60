#pragma once

#include "platform/DisplayObject.h"

namespace corvana {

class GameClient;

// What the host does while the account cannot be saved: a message over the
// whole host says so, every touch lands on it, the control buttons are shut
// (InputInterface's gate), and the page is held still — its named timers
// wait and its sounds stop — so neither the player nor autoplay can go on
// with a balance that is not stored. Leaving lets everything go on where it
// stopped.
class SavePause {
public:
    // Half the width of the dim layer, which is centred on the game screen.
    static constexpr double kHalfWidth = 1000;

    explicit SavePause(GameClient& host);
    ~SavePause();
    SavePause(const SavePause&) = delete;
    SavePause& operator=(const SavePause&) = delete;

    void enter();
    void leave();
    bool active() const { return active_; }
    // The overlay element (SavePauseMc): the host's topmost child while active.
    DisplayObject& view() { return *view_; }
    // Centres the overlay on the game screen's middle, in host units.
    void place(double screenCentreX);

private:
    GameClient& host_;
    DisplayPtr view_;
    bool active_ = false;
};

}  // namespace corvana
