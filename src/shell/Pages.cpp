#include "shell/Pages.h"

#include <memory>

#include "games/nineline/KalimboGame.h"
#include "games/nineline/QuillonGame.h"
#include "games/nineline/SorvettaGame.h"
#include "lobby/CardsBonus.h"
#include "lobby/GambleBonus.h"
#include "lobby/GameSelectorMc.h"
#include "shell/ComingSoonPage.h"
#include "shell/GameClient.h"

namespace corvana {

// Each case builds its page; a page this build does not have yet is the
// coming-soon page, which returns to the lobby, so every switch already works.

PagePtr createGamePage(GameClient& host, int gameId) {
    switch (gameId) {
        case 52:
            return std::make_unique<KalimboGame>(host);
        case 55:
            return std::make_unique<SorvettaGame>(host);
        case 58:
            return std::make_unique<QuillonGame>(host);
        case 32:
            return std::make_unique<ComingSoonPage>(host);
        case 48:
            return std::make_unique<ComingSoonPage>(host);
        default:
            return nullptr;
    }
}

PagePtr createGameSelector(GameClient& host) {
    return std::make_unique<GameSelectorMc>(host);
}

PagePtr createCardsBonus(GameClient& host) {
    return std::make_unique<CardsBonus>(host);
}

PagePtr createGambleBonus(GameClient& host, int win, int fromPage, int fromGame) {
    return std::make_unique<GambleBonus>(host, win, fromPage, fromGame);
}

}  // namespace corvana
