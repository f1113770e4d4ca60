// The rows of the terminal's game registry: every game of games.json (lobby order, title,
// family, symbol class) with its page, its record, its mathematics and its place in the
// page frame, then the side pages. Adding a game is one row in games.json, one row of
// code here and the game's own folder.

#include "registry/StandardGames.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "GamesData.h"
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

// The code of each game: its page, its record, its mathematics and its symbols' names. The
// rest of its row (title, family, lobby order, symbol class) comes from games.json.
struct GameCode {
    int id;
    PagePtr (*createPage)(GameClient& host);
    std::unique_ptr<GameRecord> (*createRecord)(std::function<void()> saveHook);
    GameMaths maths;
    // The reel symbols' names in each language, for the recall screen.
    std::span<const SymbolName> symbolNames;
};

const std::vector<GameCode>& gameCode() {
    static const std::vector<GameCode> code{
        {KalimboGame::id,
         makeGamePage<KalimboGame, KalimboProperties>,
         makeRecord<KalimboProperties>,
         {NineLineMath::kalimbo, nullptr, BonusModel::Ropes},
         KalimboGame::symbolNames},
        {SorvettaGame::id,
         makeGamePage<SorvettaGame, SorvettaProperties>,
         makeRecord<SorvettaProperties>,
         {NineLineMath::sorvetta, nullptr, BonusModel::BonusSpins},
         SorvettaGame::symbolNames},
        {QuillonGame::id,
         makeGamePage<QuillonGame, QuillonProperties>,
         makeRecord<QuillonProperties>,
         {NineLineMath::quillon, nullptr, BonusModel::Jumps},
         QuillonGame::symbolNames},
        {TirvaneGame::id,
         makeGamePage<TirvaneGame, TirvaneProperties>,
         makeRecord<TirvaneProperties>,
         {nullptr, BookMath::tirvane, BonusModel::MultipliedFreeGames},
         TirvaneGame::symbolNames},
        {VesperinGame::id,
         makeGamePage<VesperinGame, VesperinProperties>,
         makeRecord<VesperinProperties>,
         {nullptr, BookMath::vesperin, BonusModel::ExpandingFreeGames},
         VesperinGame::symbolNames},
    };
    return code;
}

// A family's place in the page frame: the nine-line pages' artwork shows the screen
// from (305, 55) of its own coordinates.
struct FamilyRow {
    std::string_view name;
    GameFamily family;
    double pageX, pageY;
};
constexpr std::array<FamilyRow, 2> kFamilies{{
    {"nineline", GameFamily::NineLine, -305, -55},
    {"book", GameFamily::Book, 0, 0},
}};

std::vector<GameEntry> standardRows() {
    std::vector<GameEntry> rows;
    for (const gamesdata::Game& game : gamesdata::games) {
        const auto code = std::find_if(gameCode().begin(), gameCode().end(),
                                       [&](const GameCode& c) { return c.id == game.id; });
        const auto family = std::find_if(kFamilies.begin(), kFamilies.end(),
                                         [&](const FamilyRow& f) { return f.name == game.family; });
        if (code == gameCode().end() || family == kFamilies.end()) {
            debug::line("GameRegistry: game " + std::to_string(game.id) +
                        " has no page or family in this build; its row is left out");
            continue;
        }
        rows.push_back({game.id, family->family, code->createPage, code->createRecord,
                        family->pageX, family->pageY, game.id, game.symbolClass, game.title,
                        &code->maths, code->symbolNames});
    }
    return rows;
}

}  // namespace

const GameRegistry& standardGames() {
    static const GameRegistry registry(standardRows(), {lobby, cardsBonus, gambleBonus});
    return registry;
}

}  // namespace corvana
