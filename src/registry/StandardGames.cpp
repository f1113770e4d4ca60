// The rows of the terminal's game registry: every game with its page, its record, its
// place in the page frame and its lobby tile, then the side pages. Adding a game is one
// row here plus its page and record classes.

#include "registry/StandardGames.h"

#include <memory>

#include "games/book/BookMath.h"
#include "games/book/TirvaneGame.h"
#include "games/book/TirvaneProperties.h"
#include "games/book/VesperinGame.h"
#include "games/book/VesperinProperties.h"
#include "games/nineline/KalimboGame.h"
#include "games/nineline/NineLineMath.h"
#include "games/nineline/QuillonGame.h"
#include "games/nineline/SorvettaGame.h"
#include "lobby/CardsBonus.h"
#include "lobby/GambleBonus.h"
#include "lobby/GameSelectorMc.h"
#include "platform/DebugLog.h"
#include "registry/GameMaths.h"
#include "shell/GameClient.h"
#include "shell/GameRegistry.h"

namespace corvana {

namespace {

// The nine-line pages' artwork shows the screen from (305, 55) of its own coordinates.
constexpr double kNineLineX = -305;
constexpr double kNineLineY = -55;

template <class Record>
std::unique_ptr<GameRecord> makeRecord(std::function<void()> saveHook) {
    return std::make_unique<Record>(std::move(saveHook));
}

// The page of a game whose record the account holds; without it, no page.
template <class GamePage, class Record>
PagePtr makeGamePage(GameClient& host) {
    if (!host.terminal().gameRecord<Record>(GamePage::id)) {
        debug::line("GameRegistry: the account holds no record of game " +
                    std::to_string(GamePage::id) + "; no page");
        return nullptr;
    }
    return std::make_unique<GamePage>(host);
}

PagePtr lobby(GameClient& host) {
    return std::make_unique<GameSelectorMc>(host);
}
PagePtr cardsBonus(GameClient& host) {
    return std::make_unique<CardsBonus>(host);
}
PagePtr gambleBonus(GameClient& host, int win, int fromPage, int fromGame) {
    return std::make_unique<GambleBonus>(host, win, fromPage, fromGame);
}

}  // namespace

const GameRegistry& standardGames() {
    static const GameMaths kalimbo{&NineLineMath::kalimbo(), nullptr, BonusModel::Ropes};
    static const GameMaths sorvetta{&NineLineMath::sorvetta(), nullptr, BonusModel::BonusSpins};
    static const GameMaths quillon{&NineLineMath::quillon(), nullptr, BonusModel::Jumps};
    static const GameMaths tirvane{nullptr, &BookMath::tirvane(), BonusModel::MultipliedFreeGames};
    static const GameMaths vesperin{nullptr, &BookMath::vesperin(), BonusModel::ExpandingFreeGames};
    static const GameRegistry registry(
        {
            {KalimboGame::id, GameFamily::NineLine, makeGamePage<KalimboGame, KalimboProperties>,
             makeRecord<KalimboProperties>, kNineLineX, kNineLineY, KalimboGame::id, "KalimboSlot",
             "KALIMBO", &kalimbo, KalimboGame::symbolNames},
            {SorvettaGame::id, GameFamily::NineLine, makeGamePage<SorvettaGame, SorvettaProperties>,
             makeRecord<SorvettaProperties>, kNineLineX, kNineLineY, SorvettaGame::id,
             "SorvettaSlot", "SORVETTA", &sorvetta, SorvettaGame::symbolNames},
            {QuillonGame::id, GameFamily::NineLine, makeGamePage<QuillonGame, QuillonProperties>,
             makeRecord<QuillonProperties>, kNineLineX, kNineLineY, QuillonGame::id, "QuillonSlot",
             "QUILLON", &quillon, QuillonGame::symbolNames},
            {TirvaneGame::id, GameFamily::Book, makeGamePage<TirvaneGame, TirvaneProperties>,
             makeRecord<TirvaneProperties>, 0, 0, TirvaneGame::id, "TirvaneSlot", "TIRVANE",
             &tirvane, TirvaneGame::symbolNames},
            {VesperinGame::id, GameFamily::Book, makeGamePage<VesperinGame, VesperinProperties>,
             makeRecord<VesperinProperties>, 0, 0, VesperinGame::id, "VesperinSlot", "VESPERIN",
             &vesperin, VesperinGame::symbolNames},
        },
        {lobby, cardsBonus, gambleBonus});
    return registry;
}

}  // namespace corvana
