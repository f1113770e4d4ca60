#pragma once

#include "shell/Page.h"

namespace corvana {

class GameClient;

// The pages the host switches between. Each returns a page built with the
// host; createGamePage gives nullptr for an id that is not a game.
PagePtr createGamePage(GameClient& host, int gameId);
PagePtr createGameSelector(GameClient& host);
PagePtr createCardsBonus(GameClient& host);
PagePtr createGambleBonus(GameClient& host, int win, int fromPage, int fromGame);

}  // namespace corvana
