#pragma once

#include "shell/Page.h"

namespace corvana {

// Stands in for a page that this build does not have yet: it says so and
// goes back to the lobby after a moment, on a tap, or on the lobby button,
// so a player is never left on a dead screen.
class ComingSoonPage : public Page {
public:
    static constexpr int kReturnDelayMs = 2500;
    explicit ComingSoonPage(GameClient& host);

private:
    void backToLobby();
};

}  // namespace corvana
