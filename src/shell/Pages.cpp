#include "shell/Pages.h"

#include <memory>

#include "games/nineline/KalimboGame.h"
#include "games/nineline/QuillonGame.h"
#include "games/nineline/SorvettaGame.h"
#include "lobby/GameSelectorMc.h"
#include "shell/GameClient.h"

namespace corvana {

// Each case builds its page; a page whose class is not there yet is an empty
// page, so every switch of the host already works.

PagePtr createGamePage(GameClient& host, int gameId) {
    switch (gameId) {
        case 52: return std::make_unique<KalimboGame>(host);
        case 55: return std::make_unique<SorvettaGame>(host);
        case 58: return std::make_unique<QuillonGame>(host);
        case 32: return std::make_unique<Page>(host);
        case 48: return std::make_unique<Page>(host);
        default: return nullptr;
    }
}

PagePtr createGameSelector(GameClient& host) { return std::make_unique<GameSelectorMc>(host); }

PagePtr createCardsBonus(GameClient& host) { return std::make_unique<Page>(host); }

PagePtr createGambleBonus(GameClient& host, int win, int fromPage, int fromGame) {
    return std::make_unique<Page>(host);
}

}  // namespace corvana
