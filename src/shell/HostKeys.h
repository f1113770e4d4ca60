#pragma once

#include <functional>

#include "platform/KeyMap.h"

namespace corvana {

class GameClient;

// Binds the keyboard to the host that `host` gives at the moment of each key (none while
// there is no host): the control buttons' keys as their roles name them, the arrows
// moving a page's own focus, H for the recall screen, Escape for the way back, S for
// the sound.
void bindHostKeys(KeyMap& keys, const std::function<GameClient*()>& host);

}  // namespace corvana
